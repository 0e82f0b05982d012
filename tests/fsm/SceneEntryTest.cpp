// State machines inside scene files and clones: the engine's loader hands the component's
// entry to the machine, with references resolved within the file, and a clone gets a machine
// whose references point into the clone.
#include <gtest/gtest.h>

#include "FsmTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Time.h"
#include "fsm/StateMachine.h"

namespace fsm::test {
namespace {

class SceneEntryTest : public FsmTest {
protected:
  void SetUp() override {
    FsmTest::SetUp();
    engine::Engine::Reset();
    engine::Time::Reset();
    RegisterFsmTypes(engine::TypeRegistry::Instance());
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Time::Reset();
    FsmTest::TearDown();
  }
  void Frame() {
    engine::Time::Advance(m_now += 0.1);
    engine::Engine::RunUpdatePasses();
  }
  double m_now = 0;
};

constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Box", "components": [
    {"type": "StateMachine", "name": "Box", "startState": "Shut",
     "states": [{"name": "Shut", "transitions": {"OPEN": "Open"}},
                {"name": "Open", "actions": [{"type": "ActivateObject", "gameObject": {"ref": 2}, "activate": false}]}]}],
   "children": [{"id": 2, "name": "Lid"}]}
]})";

TEST_F(SceneEntryTest, MachineInASceneFileResolvesItsReferencesAndSurvivesCloning) {
  ASSERT_EQ(engine::SceneManager::LoadSceneFromText("S", kScene, "S.scene.json"), "");
  engine::GameObject* box = engine::GameObject::Find("Box");
  ASSERT_NE(box, nullptr);
  {
    engine::GameObject* clone = engine::Instantiate(*box);
    ASSERT_NE(clone, nullptr);
    StateMachine* original = StateMachine::Find(*box, "Box");
    StateMachine* copy = StateMachine::Find(*clone, "Box");
    ASSERT_NE(original, nullptr);
    ASSERT_NE(copy, nullptr);
    Frame();
    Frame();
    copy->SendEvent("OPEN");
    Frame();
    EXPECT_EQ(copy->currentStateName(), "Open");
    EXPECT_FALSE(clone->transform()->Find("Lid")->gameObject()->activeSelf());
    EXPECT_TRUE(box->transform()->Find("Lid")->gameObject()->activeSelf()) << "the clone's action must act on the clone's lid";
    EXPECT_EQ(original->currentStateName(), "Shut");
  }
}

// A machine that points outside the cloned tree keeps pointing at the same object: the clone's
// entry names it by handle, which the machine's reader must take back.
TEST_F(SceneEntryTest, CloneOfAMachineThatRefersOutsideItsTreeKeepsTheReference) {
  constexpr const char* kOutside = R"({"objects": [
    {"id": 1, "name": "Box", "components": [
      {"type": "StateMachine", "name": "Box", "startState": "Shut",
       "variables": {"target": {"type": "object", "value": {"ref": 2}}},
       "states": [{"name": "Shut", "transitions": {"OPEN": "Open"}},
                  {"name": "Open", "actions": [{"type": "ActivateObject", "gameObject": {"ref": 2}, "activate": false}]}]}]},
    {"id": 2, "name": "Lamp"}
  ]})";
  ASSERT_EQ(engine::SceneManager::LoadSceneFromText("S", kOutside, "S.scene.json"), "");
  engine::GameObject* box = engine::GameObject::Find("Box");
  engine::GameObject* lamp = engine::GameObject::Find("Lamp");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(lamp, nullptr);
  engine::GameObject* clone = engine::Instantiate(*box);
  ASSERT_NE(clone, nullptr) << "a clone whose machine refers outside the clone must be made";
  StateMachine* copy = StateMachine::Find(*clone, "Box");
  ASSERT_NE(copy, nullptr);
  Frame();
  Frame();
  copy->SendEvent("OPEN");
  Frame();
  EXPECT_EQ(copy->currentStateName(), "Open");
  EXPECT_FALSE(lamp->activeSelf()) << "the clone's action acts on the object outside the clone";
  // Writing the clone again gives the same form, which reads back once more.
  engine::GameObject* second = engine::Instantiate(*clone);
  EXPECT_NE(second, nullptr);
}

TEST_F(SceneEntryTest, ABadMachineEntryFailsTheLoadWithFileAndPath) {
  const std::string error = engine::SceneManager::LoadSceneFromText(
      "S", R"({"objects": [{"name": "Box", "components": [{"type": "StateMachine", "states": 3}]}]})", "S.scene.json");
  EXPECT_NE(error.find("S.scene.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/objects/0/components/0/states"), std::string::npos) << error;
}

}  // namespace
}  // namespace fsm::test
