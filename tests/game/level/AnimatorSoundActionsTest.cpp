// The animator and sound actions in state machines read from JSON: freezing and replaying an
// animator, holding a state every frame, events turned into another machine's state, loops
// played by id across re-entries and stopped on exit, and stops by clip and by id.
#include "common/LevelSoundFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

namespace levelsound {
namespace {

// Adds nothing to the shared sound fixture; it gives these tests a suite name of their own.
class AnimatorSoundActionsTest : public LevelSoundTest {};

// An object with a lid animator: "Closed" (no clip) and "Open" (0 -> 90 degrees over 0.3 s).
engine::Animator* AddLid(engine::GameObject* go) {
  // Open turns 90 degrees in 0.3 s, or 300 degrees a second. At 60 frames a second that is 5
  // degrees a frame, which the limits in the tests below are built on.
  auto* animator = go->AddComponent<engine::Animator>();
  animator->layer(0).states.push_back(engine::AnimatorState{"Closed", {}, true, 1.f, {}});
  animator->layer(0).states.push_back(
      engine::AnimatorState{"Open", engine::AssetRef<engine::AnimationClip>("Animations/LidOpen"), false, 1.f, {}});
  return animator;
}

// A stop action poses the object first and then disables the animator, so the pose stays. The
// chest runs the freeze and replay path, and a fresh box runs the variant that stops at the start
// of the state.
TEST_F(AnimatorSoundActionsTest, StopFreezesThePoseAndPlayEnablesTheAnimatorAgain) {
  auto* chest = engine::GameObject::Create("Chest");
  auto* animator = AddLid(chest);
  const char* machine = R"({"states": [
      {"name": "Idle", "transitions": {"FREEZE": "Frozen", "FIRST": "First"}},
      {"name": "Frozen", "actions": [{"type": "QNAnimatorStop", "gameObject": "owner",
                                      "stateName": "Open", "normalizedTime": 0.5}],
       "transitions": {"PLAY": "Playing"}},
      {"name": "First", "actions": [{"type": "QNAnimatorStopStart", "gameObject": "owner", "stateName": "Open"}]},
      {"name": "Playing", "actions": [{"type": "QNAnimatorPlay", "gameObject": "owner", "stateName": "Open"}]}]})";
  auto* m = AddMachine(chest, machine);
  Frames(1);
  m->SendEvent("FREEZE");
  Frames(1);
  EXPECT_FALSE(animator->enabled());
  // Half of the clip's 0.3 s is 0.15 s, which is 45 of the 90 degrees.
  EXPECT_NEAR(chest->transform()->localRotation(), 45.f, 0.01f);
  Frames(5);
  EXPECT_NEAR(chest->transform()->localRotation(), 45.f, 0.01f) << "frozen";

  m->SendEvent("PLAY");
  Frames(3);
  EXPECT_TRUE(animator->enabled());
  // Three frames add at most 15 degrees. A replay from the start could not get past 15, so more
  // than 50 means that it continued from 45.
  EXPECT_GT(chest->transform()->localRotation(), 50.f) << "goes on from the frozen time";

  // A new object is needed because the chest's lid has already moved; here the expected angle is 0
  // with the animator disabled.
  auto* box = engine::GameObject::Create("Box");
  auto* boxAnimator = AddLid(box);
  auto* first = AddMachine(box, machine);
  Frames(1);
  first->SendEvent("FIRST");
  Frames(3);
  EXPECT_FALSE(boxAnimator->enabled());
  EXPECT_NEAR(box->transform()->localRotation(), 0.f, 0.01f);
}

// With everyFrame, a given time of 0 and no time at all mean different things: the first restarts
// the state each frame, the second leaves a state that is already playing to run on.
TEST_F(AnimatorSoundActionsTest, EveryFrameHoldsAGivenTimeAndKeepsPlayingWithoutOne) {
  struct Case {
    const char* extra;
    bool held;
  };
  for (const Case& c : {Case{R"(, "normalizedTime": 0)", true}, Case{"", false}}) {
    SCOPED_TRACE(c.extra);
    auto* chest = engine::GameObject::Create("Chest");
    AddLid(chest);
    AddMachine(chest, std::string(R"({"states": [{"name": "Hold", "actions": [
        {"type": "QNAnimatorPlay", "gameObject": "owner", "stateName": "Open", "everyFrame": true)") +
                          c.extra + "}]}]}");
    // Held: restarted before every advance, it never gets past one frame's step (5 degrees).
    Frames(3);
    const float early = chest->transform()->localRotation();
    Frames(3);
    const float later = chest->transform()->localRotation();
    if (c.held) {
      EXPECT_LE(later, 5.01f);
      EXPECT_FLOAT_EQ(later, early);
    } else {
      // Three frames of 5 degrees make 15, so a gain of more than 10 proves steady playing and
      // leaves room for rounding.
      EXPECT_GT(later, early + 10.f);
    }
    engine::DestroyImmediate(chest);
    Frames(1);
  }
}

// The action always switches the door; eatEvents decides whether the lever's own machine also sees
// the event. Eaten, PULL leaves the lever in Listen, and otherwise its transition to Pulled
// follows.
TEST_F(AnimatorSoundActionsTest, EventToStateSwitchesTheOtherMachineAndEatsOnlyWhenAsked) {
  for (bool eat : {false, true}) {
    SCOPED_TRACE(eat ? "eatEvents" : "passes the event on");
    auto* door = engine::GameObject::Create("Door");
    auto* doorMachine = AddMachine(door, R"({"states": [{"name": "Shut"}, {"name": "Open"}]})");
    auto* lever = engine::GameObject::Create("Lever");
    auto* leverMachine = AddMachine(lever, std::string(R"({"events": ["PULL"], "states": [
        {"name": "Listen", "actions": [{"type": "QNAnimatorEventToState", "FsmComponent": {"find": "Door"},
                                        "StateName": "Open", "listenerEvent": "PULL", "eatEvents": )") +
                                               (eat ? "true" : "false") + R"(}],
         "transitions": {"PULL": "Pulled", "OTHER": "Other"}},
        {"name": "Pulled"}, {"name": "Other"}]})");
    Frames(1);
    leverMachine->SendEvent("PULL");
    Frames(1);
    EXPECT_EQ(doorMachine->currentStateName(), "Open");
    EXPECT_EQ(leverMachine->currentStateName(), eat ? "Listen" : "Pulled");
    if (eat) {
      // Other events go on to the state's transitions and leave the door alone.
      doorMachine->SetState("Shut");
      // The door was put back to Shut just before, so a wrong reaction to OTHER would show as
      // Open.
      leverMachine->SendEvent("OTHER");
      Frames(1);
      EXPECT_EQ(leverMachine->currentStateName(), "Other");
      EXPECT_EQ(doorMachine->currentStateName(), "Shut");
    }
    // Both objects go before the next pass, so that finding "Door" by name gives the new door and
    // not this one.
    engine::DestroyImmediate(door);
    engine::DestroyImmediate(lever);
    Frames(1);
  }
}

// Whether the loop was stopped on exit or left running, entering the state again must end with one
// channel. With stopOnExit false this depends on the controller finding the loop by its id instead
// of starting a second.
TEST_F(AnimatorSoundActionsTest, LoopByIdPlaysOnceAcrossEntriesAndStopOnExitDecidesItsEnd) {
  for (bool stopOnExit : {true, false}) {
    SCOPED_TRACE(stopOnExit ? "stopOnExit" : "keeps playing");
    auto* room = engine::GameObject::Create("Room");
    // AGAIN leads from Hum back to Hum, which leaves and enters the state within one event.
    auto* m = AddMachine(room, std::string(R"({"states": [
        {"name": "Idle", "transitions": {"HUM": "Hum"}},
        {"name": "Hum", "actions": [{"type": "QNAudioIDPlay", "audioID": "tone", "isLoop": true,
                                     "stopOnExit": )") +
                                   (stopOnExit ? "true" : "false") + R"(}],
         "transitions": {"AGAIN": "Hum", "QUIET": "Idle"}}]})");
    Frames(1);
    m->SendEvent("HUM");
    Frames(1);
    ASSERT_TRUE(room->GetComponent<Zarn::QNAudioCtrl>()) << "added on first use";
    EXPECT_TRUE(LoopPlaying("tone"));
    m->SendEvent("AGAIN");
    Frames(1);
    EXPECT_EQ(PlayingChannels(), 1) << "entered twice, one loop";
    m->SendEvent("QUIET");
    Frames(1);
    EXPECT_EQ(m->currentStateName(), "Idle");
    EXPECT_EQ(LoopPlaying("tone"), !stopOnExit);
    room->SetActive(false);  // the controller's disable stops what it still holds
    EXPECT_FALSE(LoopPlaying("tone"));
    engine::DestroyImmediate(room);
    Frames(1);
  }
}

// The chime and the tone run side by side so that each stop can be checked against the other
// sound: stopping by clip must end the chime, and an unknown id must not touch the tone.
TEST_F(AnimatorSoundActionsTest, ClipPlayWaitsItsDelayAndStopsByClipOrKnownIdOnly) {
  auto* room = engine::GameObject::Create("Room");
  // Every state that plays or stops a sound goes on to Wait through FINISHED, so a machine found
  // in Wait also proves that its actions completed.
  auto* m = AddMachine(room, R"({"states": [
      {"name": "Idle", "transitions": {"START": "Start"}},
      {"name": "Start", "actions": [
          {"type": "QNAudioPlay", "audioClip": {"resource": "Audio/chime"}, "isLoop": true, "delayTime": 0.1},
          {"type": "QNAudioIDPlay", "audioID": "tone", "isLoop": true}],
       "transitions": {"FINISHED": "Wait"}},
      {"name": "Wait", "transitions": {"STOPCLIP": "StopClip", "UNKNOWN": "Unknown", "STOPID": "StopId"}},
      {"name": "StopClip", "actions": [{"type": "QNAudioStop", "audioClip": {"resource": "Audio/chime"}}],
       "transitions": {"FINISHED": "Wait"}},
      {"name": "Unknown", "actions": [{"type": "QNAudioIDStop", "audioID": "no-such-sound"}],
       "transitions": {"FINISHED": "Wait"}},
      {"name": "StopId", "actions": [{"type": "QNAudioIDStop", "audioID": "tone"}],
       "transitions": {"FINISHED": "Wait"}}]})");
  Frames(1);
  m->SendEvent("START");
  // Two frames are about 0.03 s, short of the chime's 0.1 s delay. The machine has moved on
  // already, so the delay does not hold the state open, and leaving the state does not cancel the
  // pending sound.
  Frames(2);
  EXPECT_EQ(m->currentStateName(), "Wait");
  EXPECT_TRUE(LoopPlaying("tone"));
  EXPECT_FALSE(LoopPlaying("chime")) << "still waiting";
  // Ten frames in all are about 0.17 s, past the delay.
  Frames(8);
  EXPECT_TRUE(LoopPlaying("chime"));

  m->SendEvent("STOPCLIP");
  Frames(2);
  EXPECT_FALSE(LoopPlaying("chime"));
  // The id is not known, so the action has nothing to stop, but it still has to finish or the
  // machine would hang in Unknown.
  m->SendEvent("UNKNOWN");
  Frames(2);
  EXPECT_EQ(m->currentStateName(), "Wait") << "finished";
  EXPECT_TRUE(LoopPlaying("tone"));
  m->SendEvent("STOPID");
  Frames(2);
  EXPECT_FALSE(LoopPlaying("tone"));
}

TEST_F(AnimatorSoundActionsTest, ActionsAreListedUnderTheirCategories) {
  const fsm::FsmActionRegistry& r = fsm::FsmActionRegistry::Instance();
  // A name that is not registered yields an empty category, so the check fails with that name
  // printed instead of following a null pointer.
  for (const char* name : {"QNAnimatorPlay", "QNAnimatorStop", "QNAnimatorStopStart", "QNAnimatorEventToState"})
    EXPECT_EQ(r.Find(name) ? r.Find(name)->category : "", "QuillonAnimator") << name;
  for (const char* name : {"QNAudioPlay", "QNAudioStop", "QNAudioIDPlay", "QNAudioIDStop"})
    EXPECT_EQ(r.Find(name) ? r.Find(name)->category : "", "Quillon") << name;
}

}  // namespace
}  // namespace levelsound
