// The StateMachine component in the engine's frame loop: lifecycle, routing between machines
// and objects, and the generic actions that touch objects.
#include "FsmTestSupport.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "fsm/StateMachine.h"
#include "tween/TweenManager.h"

namespace fsm::test {
namespace {

// Runs machines as components in the engine's update passes. The tween hook is installed because
// some actions move or fade objects through tweens, which need the frame loop to advance them.
class StateMachineTest : public FsmTest {
protected:
  void SetUp() override {
    FsmTest::SetUp();
    engine::Engine::Reset();
    engine::Time::Reset();
    tween::TweenManager::Reset();
    tween::TweenManager::InstallFrameHook();
  }
  // Takes down what sits on top first: the frame hook and the tweens go while the engine still
  // stands, then the engine and the clock, and the base fixture last.
  void TearDown() override {
    tween::TweenManager::RemoveFrameHook();
    tween::TweenManager::Reset();
    engine::Engine::Reset();
    engine::Time::Reset();
    FsmTest::TearDown();
  }

  // The component is loaded but not started; its first Frame does that. The game object owns it,
  // so the returned pointer is good only while the object lives.
  static StateMachine* AddMachine(engine::GameObject* go, std::string_view text) {
    auto* m = go->AddComponent<StateMachine>();
    m->Load(nlohmann::json::parse(text), FsmReadContext{"test.json", "", {}});
    return m;
  }
  // Moves the clock before the update passes, so actions running in this frame already see the new
  // time. Advance wants the absolute time, which is why the sum is kept in m_now.
  void Frame(double dt = 0.1) {
    engine::Time::Advance(m_now += dt);
    engine::Engine::RunUpdatePasses();
  }

  double m_now = 0;
};

TEST_F(StateMachineTest, ReactivatedObjectRestartsOnlyWithRestartOnEnable) {
  for (bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart on" : "restart off");
    auto* go = engine::GameObject::Create("Box");
    auto* m = AddMachine(go, std::string(R"({"restartOnEnable": )") + (restart ? "true" : "false") +
                                 R"(, "states": [{"name": "A", "transitions": {"GO": "B"}},
                                                  {"name": "B", "actions": [{"type": "Probe", "name": "b"}]}]})");
    // Starts the machine. The GO that follows then switches to B at once, without waiting for
    // another frame.
    Frame();
    m->SendEvent("GO");
    trace().clear();
    go->SetActive(false);
    // Switching off and on again makes the component pass through its disable and enable steps.
    // With restart on, B is left and A entered; with it off, B simply gets its next update.
    go->SetActive(true);
    Frame();
    EXPECT_EQ(m->currentStateName(), restart ? "A" : "B");
    if (restart)
      EXPECT_EQ(trace().front(), "b exit");
    else
      EXPECT_EQ(trace().front(), "b update");  // resumed where it was
    // Removed before the second round, since a machine left over from the first could still write
    // its own notes into the shared trace.
    engine::DestroyImmediate(go);
  }
}

TEST_F(StateMachineTest, SetStateBeforeTheFirstFrameMakesItTheStartState) {
  auto* go = engine::GameObject::Create("Lever");
  // "enabled" is the component's own field: the machine's reader lets it through.
  auto* m = AddMachine(go, R"({"enabled": true, "startState": "Up", "states": [{"name": "Up"}, {"name": "Down"}]})");
  EXPECT_FALSE(m->hasInitialised());
  m->SetState("Down");  // what a level does to a machine that has not started yet
  Frame();
  EXPECT_TRUE(m->hasInitialised());
  EXPECT_EQ(m->currentStateName(), "Down");
  // Once started, the machine switches inside the call, so no Frame is needed before the check.
  m->SetState("Up");
  EXPECT_EQ(m->currentStateName(), "Up");
}

TEST_F(StateMachineTest, DestroyedMachineLeavesItsStateSoActionsLetGo) {
  auto* go = engine::GameObject::Create("Prop");
  AddMachine(go, R"({"states": [{"name": "A", "actions": [{"type": "Probe", "name": "a"}]}]})");
  Frame();
  trace().clear();
  // The probe's exit must come from the destruction itself, as no frame runs afterwards. Actions
  // that hold something can rely on OnExit to release it.
  engine::DestroyImmediate(go);
  EXPECT_THAT(trace(), ::testing::ElementsAre("a exit"));
}

// Sends an event from its Start, which may run before the machine's own Start.
class StartSender : public engine::Component {
public:
  void Start() override { StateMachine::SendEventTo(*gameObject(), "notReplay"); }
};

TEST_F(StateMachineTest, EventSentBeforeTheMachineStartedIsNotLost) {
  auto* go = engine::GameObject::Create("Intro");
  // Added before the machine, so that its Start can come first. The event must then wait until the
  // machine has entered Wait, and Play is still reached in the same frame.
  go->AddComponent<StartSender>();
  auto* m = AddMachine(go, R"({"states": [{"name": "Wait", "transitions": {"notReplay": "Play"}}, {"name": "Play"}]})");
  Frame();
  EXPECT_EQ(m->currentStateName(), "Play");
}

TEST_F(StateMachineTest, EventsReachTheNamedMachineTheObjectsMachinesOrAll) {
  auto* lamp = engine::GameObject::Create("Lamp");
  // The %s takes the machine's name, so both machines are alike but for it. RESET is a global
  // transition, which works from On although On lists no transitions of its own.
  const char* onOff = R"({"name": "%s", "states": [{"name": "Off", "transitions": {"SWITCH": "On"}},
                                                  {"name": "On"}], "globalTransitions": {"RESET": "Off"}})";
  char buf[256];
  // The buffer is used again for the second machine, which is fine because AddMachine has parsed
  // the text before it returns.
  std::snprintf(buf, sizeof buf, onOff, "Power");
  auto* power = AddMachine(lamp, buf);
  std::snprintf(buf, sizeof buf, onOff, "Colour");
  auto* colour = AddMachine(lamp, buf);
  auto* sender = AddMachine(engine::GameObject::Create("Switch"), R"({"states": [
      {"name": "Idle", "transitions": {"PRESS": "Send"}},
      {"name": "Send", "actions": [{"type": "SendEventAction", "event": "SWITCH",
                                    "target": {"object": {"find": "Lamp"}, "machine": "Power"}}]}]})");
  Frame();
  // The target names both the object and one of its machines, so Power switches and Colour stays
  // Off although it sits on the same object.
  sender->SendEvent("PRESS");
  EXPECT_EQ(power->currentStateName(), "On");
  EXPECT_EQ(colour->currentStateName(), "Off");

  // Without a machine name both machines on the lamp get the event. Power is already On and has no
  // SWITCH transition there, so only Colour changes.
  StateMachine::SendEventTo(*lamp, "SWITCH");
  EXPECT_EQ(colour->currentStateName(), "On");
  // This reaches the sender as well, which has no RESET transition and stays where it is.
  StateMachine::SendEventToAll("RESET");
  EXPECT_EQ(power->currentStateName(), "Off");
  EXPECT_EQ(colour->currentStateName(), "Off");
  EXPECT_EQ(StateMachine::Find(*lamp, "Colour"), colour);
}

TEST_F(StateMachineTest, NextFrameAndDelayedEventsArriveInTheirFrames) {
  auto* go = engine::GameObject::Create("Clock");
  auto* m = AddMachine(go, R"({"states": [
      {"name": "S", "actions": [{"type": "NextFrameEvent", "event": "N"}], "transitions": {"N": "T"}},
      {"name": "T", "actions": [{"type": "SendEventAction", "event": "D", "delay": 0.2}], "transitions": {"D": "U"}},
      {"name": "U", "actions": [{"type": "SendEventAction", "event": "LATE", "delay": 0.1}],
       "transitions": {"LATE": "Late", "LEAVE": "Left"}},
      {"name": "Late"}, {"name": "Left"}]})");
  Frame();  // starts in S: its next frame is the following one
  EXPECT_EQ(m->currentStateName(), "S");
  // NextFrameEvent fires now, one frame after S was entered. T begins at 0.2 s on the clock, so
  // its event D falls due at 0.4 s, two frames later.
  Frame();
  EXPECT_EQ(m->currentStateName(), "T");  // entered in this frame's Update
  Frame();
  EXPECT_EQ(m->currentStateName(), "T");  // 0.1 s of 0.2 s
  Frame();
  EXPECT_EQ(m->currentStateName(), "U");
  // Sent right after U was entered at 0.4 s, before the clock has moved. LATE would fall due at
  // 0.5 s, by which time the machine is already in Left.
  m->SendEvent("LEAVE");  // leaving cancels the delayed send
  Frame();
  Frame();
  EXPECT_EQ(m->currentStateName(), "Left");
}

TEST_F(StateMachineTest, TweenActivateAndDestroyActionsWorkOnRealObjects) {
  auto* chest = engine::GameObject::Create("Chest");
  auto* lid = engine::GameObject::Create("Lid", chest->transform());
  auto* paint = lid->AddComponent<engine::SpriteRenderer>();
  // A Ref follows the object without owning it and tests false once the object is gone, which a
  // raw pointer could not tell.
  engine::Ref<engine::GameObject> junk = engine::GameObject::Create("Junk");
  auto* m = AddMachine(chest, R"({"states": [
      {"name": "Closed", "transitions": {"OPEN": "Opening"}},
      {"name": "Opening", "actions": [
          {"type": "MoveTo", "gameObject": {"child": "Lid"}, "position": [0, 2, 0], "local": true, "time": 0.3,
           "ease": "Linear", "finishEvent": "MOVED"},
          {"type": "FadeTo", "gameObject": {"child": "Lid"}, "alpha": 0.25, "time": 0.2}],
       "transitions": {"MOVED": "Open"}},
      {"name": "Open", "actions": [
          {"type": "ActivateObject", "gameObject": {"child": "Lid"}, "activate": false},
          {"type": "DestroyObject", "gameObject": {"find": "Junk"}}]}]})");
  Frame();
  m->SendEvent("OPEN");
  Frame();
  // The move runs from 0 to 2 in 0.3 s, so one 0.1 s frame takes it about a third of the way. The
  // checks ask only for a place strictly between the ends.
  EXPECT_GT(lid->transform()->localPosition().y, 0.f);
  EXPECT_LT(lid->transform()->localPosition().y, 2.f);
  // Waits for the state rather than for an exact frame, with a limit of four so that a lost MOVED
  // event fails the test instead of hanging it.
  for (int i = 0; i < 4 && m->currentStateName() != "Open"; ++i) Frame();
  ASSERT_EQ(m->currentStateName(), "Open");
  // MOVED is sent when the 0.3 s move ends, so the lid must stand exactly on its target. The fade
  // takes only 0.2 s and is complete before the state is left.
  EXPECT_FLOAT_EQ(lid->transform()->localPosition().y, 2.f);
  EXPECT_FLOAT_EQ(paint->color().a, 0.25f);
  EXPECT_FALSE(lid->activeSelf());
  EXPECT_FALSE(junk);  // destroyed at the end of that frame's update passes
}

TEST_F(StateMachineTest, AnimatorStatePlaysToItsEndBeforeTheMachineGoesOn) {
  // Resource names such as Animations/LidOpen are looked up below this folder, so it must be set
  // before the clip is loaded.
  engine::Resources::SetContentRoot(QUILLON_TEST_DATA "/fsm");
  engine::AnimationSystem::Install();
  auto* chest = engine::GameObject::Create("Chest");
  auto* animator = chest->AddComponent<engine::Animator>();
  animator->layer(0).states.push_back(engine::AnimatorState{"Closed", {}, true, 1.f, {}});
  animator->layer(0).states.push_back(engine::AnimatorState{"Open", engine::AssetRef<engine::AnimationClip>("Animations/LidOpen"), false, 1.f, {}});
  auto* m = AddMachine(chest, R"({"states": [
      {"name": "Shut", "transitions": {"OPEN": "Opening"}},
      {"name": "Opening", "actions": [{"type": "PlayAnimatorState", "stateName": "Open", "normalizedTime": 0,
                                       "waitForEnd": true, "finishEvent": "OPENED"},
                                      {"type": "SetSprite", "sprite": {"resource": "Props/chest_open"}}],
       "transitions": {"OPENED": "Open"}},
      {"name": "Open"}]})");
  // The renderer is added after the machine was loaded but before its first frame. The empty log
  // at the end shows that SetSprite still finds it.
  chest->AddComponent<engine::SpriteRenderer>();
  Frame();
  m->SendEvent("OPEN");
  Frame();
  Frame();
  EXPECT_EQ(m->currentStateName(), "Opening");  // 0.2 s of a 0.3 s clip
  // The first of these two frames brings the clip to its 0.3 s end; the second leaves room for the
  // machine to notice and send OPENED.
  Frame();
  Frame();
  EXPECT_EQ(m->currentStateName(), "Open");
  // The last pose of the clip stays applied after the machine has moved on.
  EXPECT_FLOAT_EQ(chest->transform()->localRotation(), 90.f);
  EXPECT_TRUE(m->fsm().log().empty());  // the sprite found its renderer
  engine::Resources::Reset();
}

TEST_F(StateMachineTest, ActionWarningsGoToTheMachineLogAndTheEngineLog) {
  auto* parent = engine::GameObject::Create("Room");
  auto* go = engine::GameObject::Create("Door", parent->transform());
  auto* m = AddMachine(go, R"({"name": "Hinge", "states": [{"name": "A", "actions": [
      {"type": "ActivateObject", "gameObject": {"find": "Nobody"}}]}]})");
  // Created before the frame, because the warning is raised when the action runs in the first
  // Frame, not while the text is loaded.
  engine::LogCapture capture;
  Frame();
  ASSERT_EQ(m->fsm().log().size(), 1u);
  // The machine's own log names the state, the action type and the problem. The engine log adds
  // the machine's name and the object's path, so that the line can be traced without the machine
  // at hand.
  EXPECT_EQ(m->fsm().log().front(), "[A] ActivateObject: no object to activate");
  EXPECT_TRUE(capture.Contains("StateMachine \"Hinge\" on \"Room/Door\": [A] ActivateObject: no object to activate"));
}

TEST_F(StateMachineTest, WrittenEntryRenumbersTheReferencesItHolds) {
  auto* target = engine::GameObject::Create("Target");
  auto* go = engine::GameObject::Create("Holder");
  // The component is added by hand because AddMachine passes no resolver, and this text holds a
  // reference.
  auto* m = go->AddComponent<StateMachine>();
  // Stands in for a scene loader: the number 5 in the text resolves to target, any other number to
  // null.
  FsmReadContext context{"t.json", "/objects/0/components/0",
                         [&](const nlohmann::json& ref, const std::string&) -> engine::Object* {
                           return ref.at("ref") == 5 ? target : nullptr;
                         }};
  m->Load(nlohmann::json::parse(R"({"variables": {"who": {"type": "object", "value": {"ref": 5}}},
      "states": [{"name": "A", "actions": [{"type": "ActivateObject", "gameObject": {"ref": 5}}]}]})"),
          context);
  // The writer gives target the number 9, as another file might. Getting 9 back in both places
  // shows that the machine writes the objects it holds and not the 5 it once read.
  nlohmann::json out = m->WriteEntry([&](const engine::Object* o) {
    return nlohmann::json{{"ref", o == target ? 9 : 0}};
  });
  EXPECT_EQ(out["variables"]["who"]["value"], nlohmann::json({{"ref", 9}}));
  EXPECT_EQ(out["states"][0]["actions"][0]["gameObject"], nlohmann::json({{"ref", 9}}));
  // The rest of the entry comes back as it was read, so the written text can be loaded again.
  EXPECT_EQ(out["states"][0]["actions"][0]["type"], "ActivateObject");
}

}  // namespace
}  // namespace fsm::test
