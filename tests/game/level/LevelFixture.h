#pragma once
// Level tests run the real game on the built content with a few files laid over it: a tiny
// level table ("t1" -> "t2"), two small level scenes and empty first scenes, so that nothing
// depends on the shipped levels.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "common/TestFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/ZREventManager.h"
#include "fsm/StateMachine.h"
#include "sdk/IAnalysisAdapter.h"
#include "sdk/QNAnalysis.h"
#include "ui/ZRUIEvent.h"

namespace leveltest {

namespace fs = std::filesystem;

// Missions the analytics facade was told about, as "begin:<id>" / "completed:<id>".
class RecordingAnalytics : public Zarn::IAnalysisAdapter {
public:
  std::vector<std::string> calls;
  void CustomEvent(const std::string&, const Zarn::QNAnalysisParams&) override {}
  void onBegin(const std::string& id) override { calls.push_back("begin:" + id); }
  void onCompleted(const std::string& id) override { calls.push_back("completed:" + id); }
  void onFaild(const std::string& id, const std::string&) override { calls.push_back("failed:" + id); }
};

inline const char* kEmptyScene = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";

// Three stages with the older transition on the level object; the machine wins or loses on
// the events WIN and LOSE.
inline const char* kLevelT1 = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera"}]},
  {"id": 2, "name": "Level", "components": [
    {"type": "LevelScene", "m_TotalStage": 3, "m_CurStage": 1},
    {"type": "QNStageTransitionOld"},
    {"type": "StateMachine", "name": "Level", "events": ["WIN", "LOSE"],
     "states": [
       {"name": "Play", "transitions": {"WIN": "Won", "LOSE": "Lost"}},
       {"name": "Won", "actions": [{"type": "QNGameWin", "sprite": {"resource": "Sample/red_square"}}]},
       {"name": "Lost", "actions": [{"type": "QNGameLose"}]}]}]},
  {"id": 3, "name": "Props", "children": [{"id": 4, "name": "Lamp"}]}]})";

// One stage and no transition component.
inline const char* kLevelT2 = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"id": 2, "name": "Level", "components": [{"type": "LevelScene"}]}]})";

inline const char* kLevelCfg = R"([
  {"ID": "t1", "Path": "LevelT1", "Order": 0, "AnswerID": 1, "NextID": "t2"},
  {"ID": "t2", "Path": "LevelT2", "Order": 1, "AnswerID": 2, "NextID": ""}])";

class LevelTest : public gametest::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    m_root = testsupport::FreshTestFolder("level");
    Overlay(QUILLON_CONTENT_DIR, m_root,
            {{"Resources/Configs/LevelCfg.json", kLevelCfg},
             {"Scenes/Welcome.scene.json", kEmptyScene},
             {"Scenes/Level0.scene.json", kEmptyScene},
             {"Scenes/StageScene.scene.json", kEmptyScene},
             {"Scenes/LevelT1.scene.json", kLevelT1},
             {"Scenes/LevelT2.scene.json", kLevelT2}});
    ASSERT_EQ(BootGame(m_root.string()), "");
    Frames(2);  // the launch scene hands over to the first-run scene
    m_analytics = std::make_shared<RecordingAnalytics>();
    Zarn::QNAnalysis::Init(m_analytics);
  }

  void TearDown() override {
    if (auto* bus = Zarn::ZREventManager::TrySP()) bus->RemoveAllEvent(this);
    GameTest::TearDown();
    fs::remove_all(m_root);
  }

  // Records every send of the tags as "Tag[a,b]" (ints and bools as numbers, others as '?'),
  // with `note` appended when it answers something.
  void Record(std::vector<std::string_view> tags, std::function<std::string(std::string_view)> note = {}) {
    for (std::string_view tag : tags)
      Zarn::ZREventManager::SP().AddEvent(
          tag, [this, note](std::string_view t, const Zarn::ZREventArgs& args) {
            std::string line = std::string(t) + "[";
            for (std::size_t i = 0; i < args.size(); ++i) {
              if (i) line += ",";
              const Zarn::ZRValue& v = args[i];
              line += v.Is<bool>() ? std::to_string(int(v.As<bool>())) : v.Is<int>() ? std::to_string(v.As<int>())
                                                                                     : "?";
            }
            line += "]";
            if (note) line += note(t);
            // The UI manager sends "ZRUIShow" once more from inside the first while it loads the
            // panel; that echo is not the sender's.
            if (!log.empty() && log.back() == line && t == Zarn::ZRUIEvent::UIShow) return;
            log.push_back(line);
          },
          this);
  }

  static engine::GameObject* Find(const std::string& name) {
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (go->name() == name) return go;
    return nullptr;
  }
  static fsm::StateMachine* Machine() {
    engine::GameObject* level = Find("Level");
    return level ? level->GetComponent<fsm::StateMachine>() : nullptr;
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

  std::vector<std::string> log;
  std::shared_ptr<RecordingAnalytics> m_analytics;

private:
  // Mirrors `from` into `to` as hard links (the resource loader refuses links that lead out
  // of the content root), then writes the files of `files` in place of their links.
  static void Overlay(const fs::path& from, const fs::path& to, const std::map<std::string, std::string>& files) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    for (const auto& [path, text] : files) {
      fs::remove(to / path);  // never write through a link into the built content
      std::ofstream(to / path) << text;
    }
  }

  fs::path m_root;
};

}  // namespace leveltest
