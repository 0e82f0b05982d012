// The state-machine reader and runtime: any JSON given as a machine's entry on an object with
// a child either fails the load with a content error or loads a machine that then runs a few
// frames with the package's actions and the game's; the globals file reader likewise. The
// game runs no director here, so game actions meet a game that has not started.
// Input: a selector byte (even: a machine entry, odd: the globals file), then the text.
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Time.h"
#include "engine/resources/Resources.h"
#include "fsm/FsmGlobals.h"
#include "game/RegisterGameTypes.h"
#include "launch/InstallGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  engine::Resources::SetContentRoot(QUILLON_SOURCE_CONTENT_DIR);
  engine::ProjectSettings::Load(QUILLON_SOURCE_CONTENT_DIR);
  Zarn::InstallEnginePackages();
  Zarn::RegisterGameTypes(engine::TypeRegistry::Instance());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  if (data[0] & 1) {
    try {
      fsm::FsmGlobals::Instance().LoadFromText(text, fsm::FsmGlobals::kResourceFile);
    } catch (const engine::ContentError&) {
    }
    fsm::FsmGlobals::Instance().Reset();
    return 0;
  }
  nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
  if (!entry.is_object()) return 0;
  entry["type"] = "StateMachine";
  const nlohmann::json scene = {
      {"objects",
       {{{"id", 1}, {"name", "Box"}, {"components", {entry}}, {"children", {{{"id", 2}, {"name", "Lid"}}}}},
        {{"id", 3}, {"name", "Lamp"}}}}};
  if (engine::SceneManager::LoadSceneFromText("Fuzz", scene.dump(), "Fuzz.scene.json").empty()) {
    double now = 0;
    for (int frame = 0; frame < 8; ++frame) {
      engine::Time::Advance(now += 0.25);
      engine::Engine::RunUpdatePasses();
    }
  }
  engine::SceneManager::LoadSceneFromText("Empty", R"({"objects": []})", "Empty.scene.json");
  fsm::FsmGlobals::Instance().Reset();
  return 0;
}
