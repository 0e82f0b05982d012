/*
 * Checks two helpers: the one that turns the device language into the game's language code, and
 * the one that puts a state machine into a named state before or after it has started. The
 * language test needs no game fixture, while the machine test runs on GameTest and drives the
 * update passes by hand.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/GameFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fsm/FsmReader.h"
#include "fsm/StateMachine.h"

#include "engine/platform/Application.h"
#include "game/level/QNHelpUtils.h"

namespace {

using engine::SystemLanguage;

TEST(QNHelpUtilsTest, DeviceLanguageMapsToTheGameCodes) {
  // French stands for languages without a code of their own; like Unknown, it ends up as "en".
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::Chinese, "zh-cn"},
      {SystemLanguage::ChineseSimplified, "zh-cn"},
      {SystemLanguage::ChineseTraditional, "zh-hk"},
      {SystemLanguage::Japanese, "jp"},
      {SystemLanguage::Korean, "ko"},
      {SystemLanguage::English, "en"},
      {SystemLanguage::French, "en"},
      {SystemLanguage::Unknown, "en"},
  };
  for (const auto& [language, code] : cases) {
    engine::Application::SetSystemLanguageOverride(language);
    EXPECT_EQ(Zarn::QNHelpUtils::SystemLanguage(), code) << engine::Application::LanguageName(language);
  }
  // The override outlives the loop, so it is cleared to keep later tests from running in the last
  // language.
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

}  // namespace

namespace {

using gametest::GameTest;

TEST_F(GameTest, ChangeFSMStateSetsTheStartStateUntilTheMachineRuns) {
  auto* machine = engine::GameObject::Create("Door")->AddComponent<fsm::StateMachine>();
  machine->Load(nlohmann::json::parse(R"({"startState": "Shut", "states": [
                    {"name": "Shut"}, {"name": "Open"}, {"name": "Broken"}]})"),
                fsm::FsmReadContext{"Door.json", "", {}, {}});
  // The machine has not run yet, so this replaces the "Shut" given by startState rather than
  // making a transition.
  Zarn::QNHelpUtils::ChangeFSMState(machine, "Open");
  engine::Time::Advance(0.1);  // the next frame: the machine starts
  engine::Engine::RunUpdatePasses();
  EXPECT_EQ(machine->currentStateName(), "Open");  // began there, not in "Shut"
  Zarn::QNHelpUtils::ChangeFSMState(machine, "Broken");
  EXPECT_EQ(machine->currentStateName(), "Broken");  // a running machine switches at once
}

}  // namespace
