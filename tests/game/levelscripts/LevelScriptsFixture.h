#pragma once
// Level scripts run in the real game: the built content boots, then each test loads a small
// scene of its own. A "Probe" state machine counts every event it hears in a variable named
// after the event, so a test can tell how often a component spoke to it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/InputScript.h"
#include "common/GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "fsm/StateMachine.h"

namespace lstest {

// A Probe machine's component entry that counts the events.
inline std::string ProbeMachine(const std::vector<std::string>& events) {
  std::string list, vars, global, states = R"({"name": "Idle"})";
  for (const std::string& e : events) {
    const std::string sep = list.empty() ? "" : ", ";
    list += sep + "\"" + e + "\"";
    vars += sep + "\"n_" + e + "\": 0";
    global += sep + "\"" + e + "\": \"On_" + e + "\"";
    states += R"(, {"name": "On_)" + e + R"(", "actions": [{"type": "IntAdd", "variable": {"var": "n_)" + e +
              R"("}, "add": 1}], "transitions": {"FINISHED": "Idle"}})";
  }
  return R"({"type": "StateMachine", "name": "Probe", "events": [)" + list + R"(], "variables": {)" + vars +
         R"(}, "globalTransitions": {)" + global + R"(}, "states": [)" + states + "]}";
}

class LevelScriptsTest : public gametest::GameTest {
protected:
  // The built content with one template of the tests' own laid over it.
  void SetUp() override {
    GameTest::SetUp();
    namespace fs = std::filesystem;
    m_root = dataDir().parent_path() / (dataDir().filename().string() + "-content");
    fs::remove_all(m_root);
    // Hard links: the resource loader refuses symbolic links that lead out of the root.
    fs::copy(QUILLON_CONTENT_DIR, m_root, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    fs::create_directories(m_root / "Resources/ScriptTest");
    std::ofstream(m_root / "Resources/ScriptTest/Dropping.prefab.json")
        << R"({"id": 1, "name": "Dropping", "tag": "Player", "components": [{"type": "birdShit"}]})";
    ASSERT_EQ(BootGame(m_root.string()), "");
    Frames(2);  // the launch scene hands over to the first scene
  }

  void TearDown() override {
    GameTest::TearDown();
    std::filesystem::remove_all(m_root);
  }

  // Loads `objects` (a JSON list body) with a camera that reaches 2D colliders, and runs the
  // first frame, in which everything starts.
  void Load(const std::string& objects) {
    const std::string scene = R"({"objects": [
      {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 9.6}, {"type": "ZR2DRaycaster"}]},
      )" + objects + "]}";
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText("Scripts", scene, "Scripts.scene.json"), "");
    Frames(1);
  }

  std::filesystem::path m_root;

  // An object of the test scene by name, at any depth, active or not.
  static engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (engine::GameObject* found = FindBelow(go, name)) return found;
    return nullptr;
  }
  static engine::GameObject* FindBelow(engine::GameObject* go, const std::string& name) {
    if (go->name() == name) return go;
    for (const auto& child : go->transform()->children())
      if (engine::GameObject* found = FindBelow(child.get(), name)) return found;
    return nullptr;
  }

  // How often the Probe machine on `object` heard `event`.
  static int Heard(const std::string& event, const std::string& object = "Probe") {
    engine::GameObject* go = Find(object);
    fsm::StateMachine* m = go ? fsm::StateMachine::Find(*go, "Probe") : nullptr;
    if (!m) return -1;
    return m->fsm().variables().Get<int>("n_" + event).value_or(-1);
  }

  // Seconds of play at the headless clock's 60 frames a second.
  void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }

  // Plays scripted input (InputScript.h) whose frame 1 is the next frame, to its end.
  void Play(const std::string& events) {
    std::string error;
    auto script = engine::InputScript::Parse(events, "input.json", error);
    ASSERT_TRUE(script) << error;
    backend().SetScript(std::move(*script), backend().frame());
    for (int i = 0; i < 600 && !backend().ScriptDone(); ++i) Frames(1);
    Frames(1);  // the finger is gone
    ASSERT_TRUE(backend().ScriptFailures().empty());
  }
  // "\"x\": .., \"y\": .." for a point, "\"toX\": .., \"toY\": .." for a drag's target.
  static std::string Point(glm::vec2 at, bool target = false) {
    const char* x = target ? "\"toX\": " : "\"x\": ";
    const char* y = target ? ", \"toY\": " : ", \"y\": ";
    return x + std::to_string(at.x) + y + std::to_string(at.y);
  }
  // A tap at a screen point (pixels, origin bottom-left): down in one frame, up in the next.
  void Tap(glm::vec2 at) { Play(R"([{"frame": 1, "type": "tap", )" + Point(at) + "}]"); }
};

// The screen point of a world point for the test camera (100 px a unit, centred).
inline glm::vec2 Screen(float x, float y) { return {540.f + 100.f * x, 960.f + 100.f * y}; }

}  // namespace lstest
