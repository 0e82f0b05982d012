/*
 * Runs the level's small actions inside real state machines, all taken from one JSON scene that
 * the fixture loads before each test. A test sends a named event to a prop's machine or taps the
 * prop's listener, then reads the result from machine states, from components or from the log of
 * events recorded on the bus. Recording has to be switched on with Record before the event is
 * sent. The fixture's first frame starts the machines, so actions in start states have already run
 * when a test body begins.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/events/EventData.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "frame/ZRDirector.h"
#include "fsm/FsmGlobals.h"
#include "game/config/QNEvent.h"
#include "game/level/QNFsmController.h"
#include "input/ZRInputModule.h"
#include "ui/widgets/ZREventTriggerListener.h"

namespace {

using Zarn::QNEvent;

// Props driven by the test through their machines' events. "Counter" reports every CLICK it
// hears as achievement 7, which makes deliveries visible on the bus.
const char* kActionsScene = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"id": 2, "name": "Counter", "components": [
    {"type": "StateMachine", "name": "Counter", "events": ["CLICK"], "states": [
      {"name": "Wait", "transitions": {"CLICK": "Hit"}},
      {"name": "Hit", "actions": [{"type": "QNAchievement", "AchievementID": 7}], "transitions": {"FINISHED": "Wait"}}]}]},
  {"id": 3, "name": "Switch", "components": [
    {"type": "StateMachine", "name": "Switch", "events": ["ARM", "DISARM"], "states": [
      {"name": "Idle", "transitions": {"ARM": "Armed"}},
      {"name": "Armed", "actions": [{"type": "QNClickEvent", "EventTarget": {"object": {"ref": 2}}, "Event": "CLICK"}],
       "transitions": {"DISARM": "Idle"}}]}]},
  {"id": 4, "name": "Key", "components": [
    {"type": "StateMachine", "name": "Key", "events": ["AUTO"], "states": [
      {"name": "Idle", "transitions": {"AUTO": "Auto"}},
      {"name": "Auto", "actions": [{"type": "QNPickUpItem", "ItemID": 1001, "IsExecute": true, "PickUpEvent": "PICKED"}],
       "transitions": {"PICKED": "Done"}},
      {"name": "Done"}]}]},
  {"id": 10, "name": "TapKey", "components": [
    {"type": "StateMachine", "name": "TapKey", "states": [
      {"name": "ByTap", "actions": [{"type": "QNPickUpItem", "ItemID": 1002, "PickUpEvent": "PICKED"}],
       "transitions": {"PICKED": "Done"}},
      {"name": "Done"}]}]},
  {"id": 5, "name": "Bomb", "components": [
    {"type": "StateMachine", "states": [{"name": "Go", "actions": [{"type": "QNDestroySelf", "gameObject": "owner"}]}]}]},
  {"id": 6, "name": "SlowBomb", "components": [
    {"type": "StateMachine", "states": [{"name": "Go", "actions": [
      {"type": "QNDestroySelf", "gameObject": {"ref": 7}, "delay": 0.5}]}]}]},
  {"id": 7, "name": "SlowTarget"},
  {"id": 8, "name": "Ban", "components": [
    {"type": "StateMachine", "name": "Ban", "events": ["GLOBAL_ON", "GLOBAL_OFF", "LOCAL_ON", "LOCAL_OFF"],
     "globalTransitions": {"GLOBAL_ON": "GlobalOn", "GLOBAL_OFF": "GlobalOff", "LOCAL_ON": "LocalOn", "LOCAL_OFF": "LocalOff"},
     "states": [
      {"name": "Idle"},
      {"name": "GlobalOn", "actions": [{"type": "QNTouchBan", "IsGlobal": true, "Ban": true}]},
      {"name": "GlobalOff", "actions": [{"type": "QNTouchBan", "IsGlobal": true, "Ban": false}]},
      {"name": "LocalOn", "actions": [{"type": "QNTouchBan", "IsGlobal": false, "Ban": true}]},
      {"name": "LocalOff", "actions": [{"type": "QNTouchBan", "IsGlobal": false, "Ban": false}]}]}]},
  {"id": 9, "name": "Measure", "components": [
    {"type": "StateMachine", "name": "Measure", "events": ["GO"],
     "variables": {"a": {"type": "vec3", "value": [0, 0, 9]}, "b": {"type": "vec3", "value": [3, 4, -2]},
                   "d": {"type": "float", "value": 0}},
     "states": [
      {"name": "Idle", "actions": [{"type": "QNInitState"}], "transitions": {"GO": "Go"}},
      {"name": "Go", "actions": [
        {"type": "QNVector2Distance", "oneVariable": {"var": "a"}, "towVariable": {"var": "b"}, "storeDistance": {"var": "d"}},
        {"type": "QNFsmChangeState", "FsmComponent": {"ref": 4, "component": "StateMachine"}, "StateName": "Done"}]}]}]}
]})";

// Object names double as keys: the helpers find a prop by its scene name and return the machine or
// listener on it.
class LevelActionsTest : public leveltest::LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Loading returns an error text, so an empty string means success. A mistake in the JSON above
    // stops the test here with its message.
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText("Actions", kActionsScene, "Actions.scene.json"), "");
    Frames(1);  // the machines start
  }

  // Gives null when the object is gone or has no machine, which lets callers ask about destroyed
  // props.
  static fsm::StateMachine* M(const std::string& object) {
    engine::GameObject* go = Find(object);
    return go ? go->GetComponent<fsm::StateMachine>() : nullptr;
  }
  // The object itself must exist; null then means that no action has added a listener to it yet.
  static Zarn::ZREventTriggerListener* Listener(const std::string& object) {
    return Find(object)->GetComponent<Zarn::ZREventTriggerListener>();
  }
  // Calls the click handler directly and skips the raycast, so a tap arrives even where
  // RaycasetValid is false. Tests therefore check that flag separately. Without a listener the tap
  // does nothing.
  static void Tap(const std::string& object) {
    engine::PointerEventData e;
    if (auto* listener = Listener(object)) listener->OnPointerClick(e);
  }
};

// The path of one tap: the listener on Switch calls the action, which sends CLICK to Counter;
// Counter enters Hit, reports achievement 7 and returns to Wait. It all happens within the call,
// so no frame has to pass between taps.
TEST_F(LevelActionsTest, ClickEventListensOncePerEntryAndOnlyWhileItsStateIsActive) {
  Record({QNEvent::Achievement});
  M("Switch")->SendEvent("ARM");
  ASSERT_NE(Listener("Switch"), nullptr);  // added on entry
  EXPECT_TRUE(Listener("Switch")->RaycasetValid);
  Tap("Switch");
  Tap("Switch");  // the action finished on entry but still listens
  EXPECT_EQ(log, (std::vector<std::string>{"Achievement[7]", "Achievement[7]"}));

  M("Switch")->SendEvent("DISARM");
  EXPECT_FALSE(Listener("Switch")->RaycasetValid);  // taps now reach what lies behind
  Tap("Switch");
  // The tap was delivered in spite of the flag, so the unchanged count shows that the action
  // unsubscribed when its state was left.
  EXPECT_EQ(log.size(), 2u);

  // Entered again: one subscription, not two.
  M("Switch")->SendEvent("ARM");
  Tap("Switch");
  EXPECT_EQ(log.size(), 3u);
}

// With IsExecute the item is sent on entering the state, and the action adds no listener.
// Otherwise the listener waits for a tap, which sends the item and then PickUpEvent.
TEST_F(LevelActionsTest, PickUpSendsTheItemAtOnceWithIsExecuteOrOnEveryTapOtherwise) {
  Record({QNEvent::PickUpItem});
  M("Key")->SendEvent("AUTO");
  EXPECT_EQ(log, (std::vector<std::string>{"PickUpItem[1001]"}));
  EXPECT_EQ(M("Key")->currentStateName(), "Auto");  // PickUpEvent is never sent
  EXPECT_EQ(Listener("Key"), nullptr);              // and no tap is awaited

  log.clear();
  Tap("TapKey");
  EXPECT_EQ(log, (std::vector<std::string>{"PickUpItem[1002]"}));
  EXPECT_EQ(M("TapKey")->currentStateName(), "Done");  // PickUpEvent went to the own machine
  // The first tap moved the machine to Done and so ended the subscription, which is why a second
  // tap adds nothing to the log.
  Tap("TapKey");
  EXPECT_EQ(log.size(), 1u);
}

// The bomb destroys its owner, the slow bomb a different object, so the test can also tell the
// target from the object that runs the action.
TEST_F(LevelActionsTest, DestroySelfWithoutDelayGoesAtTheEndOfTheFrameOtherwiseAfterTheDelay) {
  // The machines entered their states in the first frame: the bomb went at its end.
  EXPECT_EQ(Find("Bomb"), nullptr);
  EXPECT_NE(Find("SlowTarget"), nullptr);
  Frames(25);  // 0.42 s at 60 frames a second
  EXPECT_NE(Find("SlowTarget"), nullptr);
  // 35 frames in all are about 0.58 s, past the 0.5 s delay.
  Frames(10);
  EXPECT_EQ(Find("SlowTarget"), nullptr);
  EXPECT_NE(Find("SlowBomb"), nullptr);  // only the named target goes
}

// A global ban is a flag on the input module and sends nothing. A local ban leaves that flag
// alone, disables the camera's scene raycaster and tells the stage buttons through GameTouchBan.
TEST_F(LevelActionsTest, TouchBanGlobalStopsAllInputLocalOnlyTheSceneAndTheStageButtons) {
  Record({QNEvent::GameTouchBan});
  // The director hands out a more general type, and the cast is needed to read the ban flag.
  auto* module = dynamic_cast<Zarn::ZRInputModule*>(Zarn::ZRDirector::SP().ZRInputModule());
  auto* raycaster =
      Zarn::ZRDirector::SP().MainCamera()->gameObject()->GetComponent<engine::Physics2DRaycaster>();
  ASSERT_NE(module, nullptr);
  ASSERT_NE(raycaster, nullptr);

  struct Case {
    const char* event;
    bool ban, raycaster;
    std::vector<std::string> sent;
  };
  // The rows must run in this order, since nothing is reset between them and each OFF undoes the
  // ON before it. The number sent is the reverse of the ban: 0 when it is set, 1 when it is
  // lifted.
  const Case cases[] = {
      {"GLOBAL_ON", true, true, {}},
      {"GLOBAL_OFF", false, true, {}},
      {"LOCAL_ON", false, false, {"GameTouchBan[0]"}},
      {"LOCAL_OFF", false, true, {"GameTouchBan[1]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    log.clear();
    // The Ban machine uses global transitions, so each event works from whatever state the last
    // row left.
    M("Ban")->SendEvent(c.event);
    EXPECT_EQ(module->Ban(), c.ban);
    EXPECT_EQ(raycaster->enabled(), c.raycaster);
    EXPECT_EQ(log, c.sent);
  }
}

TEST_F(LevelActionsTest, SmallActionsMeasureInTheFlatSwitchOthersAndKeepTheStateOnReenable) {
  fsm::StateMachine* measure = M("Measure");
  // QNInitState in the start state has switched off the restart that would otherwise follow
  // enabling, which the last check relies on.
  EXPECT_FALSE(measure->fsm().restartOnEnable());
  measure->SendEvent("GO");
  // From (0, 0, 9) to (3, 4, -2) the flat distance is the root of 9 + 16, which is 5. With z it
  // would be the root of 146, about 12.1.
  EXPECT_FLOAT_EQ(*measure->fsm().variables().Get<float>("d"), 5.f);  // z ignored
  // The second action of the same state switched this other machine directly, without an event or
  // a transition.
  EXPECT_EQ(M("Key")->currentStateName(), "Done");
  measure->setEnabled(false);
  measure->setEnabled(true);
  // A restart would have put the machine back in its first state, Idle.
  EXPECT_EQ(measure->currentStateName(), "Go");
}

// The controller acts on machines that were added and not yet removed or destroyed; a request for
// any other is ignored.
TEST_F(LevelActionsTest, FsmControllerSwitchesOnlyMachinesItStillHolds) {
  auto* controller = engine::GameObject::Create("Controller")->AddComponent<Zarn::QNFsmController>();
  // Creating the component is what makes it the one returned by SP, and destroying it below clears
  // that again.
  ASSERT_EQ(Zarn::QNFsmController::SP(), controller);
  controller->AddFsm(M("Key"));
  controller->AddFsm(M("Switch"));
  controller->ChangeFSMState(M("Key"), "Done");
  EXPECT_EQ(M("Key")->currentStateName(), "Done");

  controller->RemoveFsm(M("Switch"));
  controller->RemoveFsm(M("Counter"));  // never added: nothing happens
  // Armed is a real state of this machine, so staying in Idle is due to the removal and not to a
  // wrong name.
  controller->ChangeFSMState(M("Switch"), "Armed");
  EXPECT_EQ(M("Switch")->currentStateName(), "Idle");

  // A machine destroyed after it was added is forgotten, not reached through a stale pointer.
  // The address is only looked up, never followed.
  fsm::StateMachine* gone = M("TapKey");
  controller->AddFsm(gone);
  engine::DestroyImmediate(Find("TapKey"));
  EXPECT_FALSE(controller->Contains(gone));
  controller->ChangeFSMState(gone, "Done");
  // Three machines were added; Switch was removed and TapKey was destroyed, which leaves Key.
  EXPECT_EQ(controller->Count(), 1u);  // forgotten when it was reached
  engine::DestroyImmediate(controller->gameObject());
  EXPECT_EQ(Zarn::QNFsmController::SP(), nullptr);
}

}  // namespace
