/*
 * Checks how an animator moves through its states: when events fire, which pose is applied, how
 * states follow one another and how bad clips are reported. Most tests call Play with an explicit
 * start time and then Update with a chosen step, so the results do not depend on the engine's
 * clock; the frame loop test goes through Frames instead. The expected numbers rest on the Open
 * clip lasting one second, in which the door's y goes from 0 to 2.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "AnimatorFixture.h"

namespace engine::animation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(AnimatorTest, AnEventAtTheLastFrameFiresOncePerPlayAndOncePerLoop) {
  // The steps differ in how they meet the end of the one-second clip: 0.25 lands on it, 0.3 jumps
  // over it, and 2.5 passes it more than once in a single update.
  for (float step : {0.1f, 0.25f, 0.3f, 2.5f}) {
    SCOPED_TRACE(step);
    // Enough updates to pass three seconds: 31 of 0.1, 13 of 0.25, 11 of 0.3 and 2 of 2.5.
    const int frames = int(std::ceil(3.05f / step));
    sink->hits = 0;
    animator->Play("Open", 0, 0.f);
    for (int i = 0; i < frames; ++i) animator->Update(step);
    EXPECT_EQ(sink->hits, 1) << "non-looping clip, one play";
    // The explicit start time 0 is what restarts the finished state; without a time, Play would
    // leave it where it is.
    animator->Play("Open", 0, 0.f);
    for (int i = 0; i < frames; ++i) animator->Update(step);
    EXPECT_EQ(sink->hits, 2) << "played again";

    sink->hits = 0;
    animator->Play("Spin", 0, 0.f);
    for (int i = 0; i < frames; ++i) animator->Update(step);
    // With step 0.3, 11 updates make 3.3 seconds and 3 hits. With 2.5, two updates make exactly 5
    // seconds and 5 hits, so reaching the end counts as well as passing it. The small addend keeps
    // a total that rounds to just below a whole number from losing a loop.
    EXPECT_EQ(sink->hits, int(std::floor(frames * step + 1e-4f))) << "looping clip, once per loop";
  }
}

TEST_F(AnimatorTest, UpdateZeroAppliesThePoseOfAStateNowWithoutEvents) {
  animator->Play("Open", 0, 0.f);
  animator->Update(0.f);
  EXPECT_EQ(door->transform()->localPosition(), glm::vec3(0.f, 0.f, 3.f));  // z is not animated
  EXPECT_FLOAT_EQ(lid->transform()->localRotation(), 0.f);

  animator->Play("Open", 0, 1.f);  // frozen on the last frame: the end event does not fire
  animator->Update(0.f);
  EXPECT_EQ(door->transform()->localPosition(), glm::vec3(0.f, 2.f, 3.f));
  EXPECT_FLOAT_EQ(lid->transform()->localRotation(), 90.f);
  EXPECT_EQ(sink->hits, 0);

  // Keeping the time: the playing state goes on where it is, another one starts at 0.
  animator->Play("Open", 0, 0.f);
  // Half of the one-second clip, so y is halfway between 0 and 2. The Play that follows must not
  // move it.
  animator->Update(0.5f);
  animator->Play("Open");
  animator->Update(0.f);
  EXPECT_NEAR(door->transform()->localPosition().y, 1.f, 1e-5f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
  animator->Play("Spin");
  animator->Update(0.f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Spin");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).loop);
  EXPECT_FLOAT_EQ(door->transform()->localRotation(), 0.f);
}

TEST_F(AnimatorTest, FrameLoopAdvancesEnabledAnimatorsAndObjectsRestartWhenReactivated) {
  // Ten frames of 0.05 make 0.5 seconds.
  Frames(10);  // the default state "Open", half way
  EXPECT_NEAR(door->transform()->localPosition().y, 1.f, 1e-4f);

  animator->setEnabled(false);  // frozen, state kept
  Frames(10);
  EXPECT_NEAR(door->transform()->localPosition().y, 1.f, 1e-4f);
  animator->setEnabled(true);
  sink->disableOnHit = true;  // completion handler switches the finished animator off
  // Thirty frames are 1.5 seconds, though only 0.5 of the clip is left. The handler disables the
  // animator at the end, and the last pose stays.
  Frames(30);
  EXPECT_NEAR(door->transform()->localPosition().y, 2.f, 1e-4f);
  EXPECT_EQ(sink->hits, 1);
  EXPECT_FALSE(animator->enabled());

  // Enabled before the object is toggled, because Frames does not advance a disabled animator.
  // Toggling the object is what brings back the start of the default state; disabling the
  // component alone kept its time.
  animator->setEnabled(true);
  door->SetActive(false);
  door->SetActive(true);
  Frames(1);  // back at the default state's start
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4f);

  Time::setTimeScale(0.f);
  Frames(4);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4f);
  // Unscaled time ignores the zero time scale: four frames of 0.05 on top of 0.05 give 0.25.
  animator->setUnscaledTime(true);
  Frames(4);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, ColourAlphaSpriteScaleAndActiveTracksAndEventArguments) {
  auto* sr = door->GetComponent<SpriteRenderer>();
  animator->Play("Blink", 0, 0.f);
  animator->Update(0.f);
  EXPECT_EQ(sr->color(), glm::vec4(1.f, 0.f, 0.f, 1.f));
  // Stops the test here if there is no sprite, as the next line dereferences it.
  ASSERT_NE(sr->sprite(), nullptr);
  EXPECT_EQ(sr->sprite()->name(), "closed");
  animator->Update(0.3f);  // colour blends, alpha steps to 0.5, the lid is still on
  EXPECT_NEAR(sr->color().r, 0.4f, 1e-5f);
  EXPECT_NEAR(sr->color().b, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(sr->color().a, 0.5f);
  EXPECT_EQ(sr->sprite()->name(), "open");
  EXPECT_TRUE(lid->activeSelf());
  // Now 0.6 seconds into the clip: the lid is off and the events with a text and a number argument
  // have arrived.
  animator->Update(0.3f);
  EXPECT_FALSE(lid->activeSelf());
  EXPECT_EQ(door->transform()->localScale(), glm::vec3(2.f, 3.f, 1.f));
  EXPECT_THAT(sink->notes, ElementsAre("blinked"));
  EXPECT_EQ(sink->counted, 2);
}

TEST_F(AnimatorTest, NextStateFollowsTheEndAndLayersApplyInOrder) {
  animator->Play("Chain", 0, 0.f);
  animator->Update(0.3f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Chain");
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
  // At double speed the two updates cover 1.2 clip lengths, so the end is passed: its event fires
  // once and Spin takes over.
  animator->Update(0.3f);
  EXPECT_EQ(sink->hits, 1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Spin");

  // The added layer plays the Open clip held at its end while the base layer is in Spin. The
  // door's y of 2 therefore comes from layer 1, applied after layer 0.
  AnimatorLayer extra;
  extra.name = "Tilt";
  extra.states.push_back(AnimatorState{"Tilt", {"Animations/Open"}});
  animator->AddLayer(extra);
  EXPECT_EQ(animator->GetLayerIndex("Tilt"), 1);
  animator->Play("Tilt", -1, 1.f);  // found on layer 1; it wins over the base layer's pose
  animator->Update(0.f);
  EXPECT_EQ(door->transform()->localPosition(), glm::vec3(0.f, 2.f, 3.f));
}

TEST_F(AnimatorTest, BadAndMissingContentIsReportedAndPlayGoesOn) {
  LogCapture log;
  animator->Play("Nope");
  EXPECT_TRUE(log.Contains("no state 'Nope'"));
  animator->Play("Missing", 0, 0.f);
  animator->Update(0.1f);
  EXPECT_TRUE(log.Contains("has no clip 'Animations/Nowhere'"));
  animator->Play("Broken", 0, 0.f);
  animator->Update(0.1f);
  // A clip that is absent goes to the log, while one that fails to parse is kept as the engine's
  // content error, with the path to the bad key.
  EXPECT_THAT(Engine::contentError(), HasSubstr("Animations/Broken.anim.json: /tracks/0/keys/1/time"));

  struct Case {
    const char* text;
    // The start of the message after the file name: a JSON pointer to the bad value, in some cases
    // with the reason.
    const char* where;
  };
  const Case cases[] = {
      {R"({"tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]})", "/tracks/0/property: unknown property 'size'"},
      {R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [1, 1, 1]}]}]})",
       "/tracks/0/keys/1/value"},
      {R"({"tracks": [{"property": "color", "keys": [{"time": 0, "value": "red"}]}]})", "/tracks/0/keys/0/value"},
      {R"({"events": [{"time": 1}]})", "/events/0/function"},
      {R"({"length": 0.5, "events": [{"time": 1, "function": "Hit"}]})", "/length"},
      {R"({"tracks": [], "loop": true})", "/loop: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      AnimationClip::FromText(c.text, "Animations/Case.anim.json");
      // Reached only if the text was accepted. It records a failure without throwing, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string("Animations/Case.anim.json: ") + c.where));
    }
  }
}

}  // namespace
}  // namespace engine::animation_test
