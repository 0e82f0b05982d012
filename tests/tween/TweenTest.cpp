/*
 * Checks single tweens from creation to their end: start values, delays, loops, pausing, killing
 * and the death of the animated object. Each test makes tweens through the free functions,
 * advances the manager by hand with scaled and unscaled seconds, and reads back the value or the
 * handle. Handles refer to manager slots by index and generation, so they can be asked about a
 * tween that is gone. Several tests change the set of tweens from inside a callback, while the
 * manager is in the middle of a pass.
 */
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tween/TransformTweens.h"

namespace tween::testing {
namespace {

using engine::GameObject;

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
  float v = 0.f;
  Tween t = To([&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f);
  TweenManager::Advance(0.5f, 0.5f);
  // OutQuad at half time is 1 - 0.5^2 = 0.75, hence 7.5 of 10.
  EXPECT_FLOAT_EQ(v, 7.5f);
  EXPECT_TRUE(t.IsActive());
  TweenManager::Advance(0.7f, 0.7f);  // past the end: clamped, not extrapolated
  EXPECT_FLOAT_EQ(v, 10.f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(TweenManager::RunningCount(), 0);
}

TEST_F(TweenTest, OutBackScalePopsThroughOneAndLandsOnIt) {
  auto go = std::make_unique<GameObject>("box");
  go->transform()->setLocalScale(glm::vec3(0.f));
  Scale(go->transform(), 1.f, 0.3f).SetEase(Ease::OutBack);
  TweenManager::Advance(0.15f, 0.15f);
  EXPECT_NEAR(go->transform()->localScale().x, 1.0876975f, 1e-4f);
  EXPECT_NEAR(go->transform()->localScale().z, 1.0876975f, 1e-4f);
  TweenManager::Advance(0.15f, 0.15f);
  // Exact equality is meant: the last frame must write the end value itself, not a rounded result
  // of the curve.
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.f));
}

// The achievement card: two slides of local x started together, the second one reading its
// start value only when its delay is over.
TEST_F(TweenTest, DelayedTweenStartsFromWhereTheValueIsWhenItsDelayEnds) {
  auto card = std::make_unique<GameObject>("card");
  card->transform()->setLocalPosition({0.f, 40.f, 0.f});
  MoveLocalX(card->transform(), -161.f, 0.5f).SetDelay(0.05f).SetEase(Ease::OutQuart);
  // The slides cover 0.05 to 0.55 s and 2 to 2.5 s. Had this one read its start at creation, it
  // would run from 0 to 0 and the card would not slide back.
  MoveLocalX(card->transform(), 0.f, 0.5f).SetDelay(2.f).SetEase(Ease::OutQuart);
  Run(0.3f);  // 0.25 s into the first slide
  EXPECT_NEAR(card->transform()->localPosition().x, -161.f * 0.9375f, 1e-3f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(card->transform()->localPosition().x, -161.f);
  Run(1.5f);  // resting at 2.1 s: the second slide is 0.1 s in
  // 0.1 s of 0.5 s is t = 0.2, and OutQuart leaves (1 - 0.2)^4 of the way still to go.
  EXPECT_NEAR(card->transform()->localPosition().x, -161.f * std::pow(0.8f, 4.f), 1e-2f);
  Run(0.4f);
  EXPECT_FLOAT_EQ(card->transform()->localPosition().x, 0.f);
  EXPECT_FLOAT_EQ(card->transform()->localPosition().y, 40.f);  // one axis only
}

TEST_F(TweenTest, DelayAndLoops) {
  struct Case {
    LoopType type;
    float at;  // seconds since start, delay 0.5 included
    float expected;
  };
  // Linear 0 -> 10 over 1 s, three plays, after a 0.5 s delay.
  const Case cases[] = {
      {LoopType::Restart, 0.25f, -1.f},
      {LoopType::Restart, 1.0f, 5.f},
      {LoopType::Restart, 1.75f, 2.5f},
      {LoopType::Restart, 3.25f, 7.5f},
      {LoopType::Restart, 9.0f, 10.f},
      {LoopType::Yoyo, 1.75f, 7.5f},
      {LoopType::Yoyo, 2.75f, 2.5f},
      {LoopType::Yoyo, 9.0f, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("loop type " + std::to_string(int(c.type)) + " at " + std::to_string(c.at));
    // The getter returns 0, so a value still at -1 proves that nothing was written during the
    // delay.
    float v = -1.f;
    int starts = 0, completes = 0;
    To([&] { return 0.f; }, [&](float x) { v = x; }, 10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(3, c.type)
        .OnStart([&] { ++starts; })
        .OnComplete([&] { ++completes; });
    Run(c.at, 0.25f);
    EXPECT_NEAR(v, c.expected, 1e-4f);
    EXPECT_EQ(starts, c.at >= 0.5f ? 1 : 0);
    // The end comes at 0.5 + 3 * 1 = 3.5 s.
    EXPECT_EQ(completes, c.at >= 3.5f ? 1 : 0);
    // Unfinished rows leave a tween whose callbacks refer to locals of this iteration, so it must
    // go before they do.
    TweenManager::Reset();
  }
}

TEST_F(TweenTest, LeftoverFrameTimeCarriesOverTheDelay) {
  float v = 0.f;
  To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetEase(Ease::Linear).SetDelay(0.3f);
  TweenManager::Advance(0.5f, 0.5f);
  // The delay uses 0.3 s of the frame, and the other 0.2 s already moves the value.
  EXPECT_NEAR(v, 0.2f, 1e-6f);
}

TEST_F(TweenTest, RelativeAndFrom) {
  float v = 2.f;
  auto get = [&] { return v; };
  auto set = [&](float x) { v = x; };
  // A relative end is added to the start value: 2 + 5 = 7.
  To(get, set, 5.f, 1.f).SetEase(Ease::Linear).SetRelative();
  Run(1.f, 0.5f);
  EXPECT_FLOAT_EQ(v, 7.f);

  // Without an argument, From swaps the ends: the value runs from 100 back to the 7 it had,
  // passing 53.5 half way.
  To(get, set, 100.f, 1.f).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(v, 100.f);  // jumps at once, before the first frame
  Run(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(v, 53.5f);
  Run(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(v, 7.f);

  // With an argument, only the start is replaced, and the end stays 1.
  To(get, set, 1.f, 1.f).SetEase(Ease::Linear).From(-1.f);
  EXPECT_FLOAT_EQ(v, -1.f);
  Run(1.f, 0.5f);
  EXPECT_FLOAT_EQ(v, 1.f);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  float scaled = 0.f, unscaled = 0.f;
  To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.f, 1.f).SetEase(Ease::Linear);
  To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.f, 1.f)
      .SetEase(Ease::Linear)
      .SetUnscaledTime();
  // The first argument is scaled time and the second real time, so this is a game stopped at time
  // scale zero.
  for (int i = 0; i < 5; ++i) TweenManager::Advance(0.f, 0.1f);
  EXPECT_FLOAT_EQ(scaled, 0.f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  float v = 0.f;
  Tween t = To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetEase(Ease::Linear);
  Run(0.5f, 0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // A paused tween stays active, so its handle can still resume it.
  EXPECT_TRUE(t.IsActive());
  Run(1.f, 0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Run(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(v, 1.f);
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, KillAllLeavesEveryObjectWhereItIs) {
  auto a = std::make_unique<GameObject>("a");
  auto b = std::make_unique<GameObject>("b");
  int completes = 0, kills = 0;
  MoveLocal(a->transform(), {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Sequence s = NewSequence();
  s.Append(Scale(b->transform(), 3.f, 1.f).SetEase(Ease::Linear)).OnKill([&] { ++kills; });
  Run(0.5f, 0.25f);
  // The sequence counts as one and the scale tween inside it is not counted separately, so with
  // the move the result is 2.
  EXPECT_EQ(KillAll(), 2);
  Run(1.f, 0.25f);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 5.f);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.f);
  EXPECT_EQ(completes, 0);
  // Killing without completing runs OnKill but not OnComplete, and the values stay half way: 5 of
  // 10, and 2 between 1 and 3.
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(TweenManager::RunningCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  auto a = std::make_unique<GameObject>("a");
  int completes = 0;
  MoveLocalY(a->transform(), 4.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Run(0.5f);
  // An endless tween has no last play, so completing it means jumping to its end value of 4, with
  // OnComplete run once.
  EXPECT_EQ(KillAll(true), 1);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 4.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetFindsTheTransformAndItsGameObject) {
  auto a = std::make_unique<GameObject>("a");
  auto b = std::make_unique<GameObject>("b");
  Tween ta = MoveLocalX(a->transform(), 1.f, 1.f);
  Tween tb = MoveLocalX(b->transform(), 1.f, 1.f);
  Tween tc = Scale(b->transform(), 2.f, 1.f);
  EXPECT_EQ(Kill(a->transform()), 1);
  // The tweens were made on the transform of b, yet its GameObject finds both of them.
  EXPECT_EQ(Kill(b.get()), 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FALSE(tc.IsActive());
  EXPECT_EQ(Kill(nullptr), 0);
}

TEST_F(TweenTest, WorldMoveUnderAnOffsetParent) {
  auto parent = std::make_unique<GameObject>("parent");
  parent->transform()->setLocalPosition({100.f, 0.f, 0.f});
  GameObject* child = parent->transform()->AdoptChild(std::make_unique<GameObject>("child"));
  Move(child->transform(), {110.f, 5.f, 0.f}, 0.5f);
  Run(0.5f);
  EXPECT_NEAR(child->transform()->position().x, 110.f, 1e-4f);
  // The target is in world space, so the parent's offset comes off: 110 - 100 = 10.
  EXPECT_NEAR(child->transform()->localPosition().x, 10.f, 1e-4f);
  EXPECT_NEAR(child->transform()->localPosition().y, 5.f, 1e-4f);
}

// The box's memory is freed with it: a tween that wrote on would be caught by ASan.
TEST_F(TweenTest, DestroyedOwnerEndsTheTweenQuietly) {
  auto box = std::make_unique<Box>();
  int calls = 0;
  Tween t = TweenBox(*box, 1.f, 1.f)
                .OnComplete([&] { ++calls; })
                .OnKill([&] { ++calls; });
  auto go = std::make_unique<GameObject>("go");
  float* raw = &box->value;
  // The lambdas hold a bare pointer that dangles once the box is gone. The Ref passed as owner is
  // what lets the manager notice this and stop calling them.
  Tween generic = To([raw] { return *raw; }, [raw](float v) { *raw = v; }, 1.f, 1.f,
                     engine::Ref<Box>(box.get()));
  // A paused tween does not move, but it must still be dropped when its object dies.
  Tween paused = MoveLocalX(go->transform(), 3.f, 1.f).Pause();
  Run(0.25f);
  box.reset();
  go.reset();
  engine::LogCapture log;
  Run(1.f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(generic.IsActive());
  EXPECT_FALSE(paused.IsActive());
  // The death of an owner runs neither OnComplete nor OnKill, since those callbacks may touch what
  // has just been destroyed.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(TweenManager::RunningCount(), 0);
}

TEST_F(TweenTest, NullTransformMakesNoTween) {
  engine::LogCapture log;
  Tween t = MoveLocal(nullptr, glm::vec3(1.f), 1.f);
  // A null transform yields an empty handle and a log message, so callers can chain settings
  // without checking first.
  EXPECT_FALSE(t.IsActive());
  t.SetDelay(1.f).OnComplete([] {}).Kill();  // harmless on an empty handle
  EXPECT_TRUE(log.Contains("no object to tween"));
}

TEST_F(TweenTest, KillFromInsideOwnOnCompleteAndCreateAnother) {
  float v = 0.f, w = 0.f;
  Tween self;
  Tween next;
  // The handle does not exist yet when the lambda is built, so it is captured by reference and
  // read when the callback runs. Neither kill may run OnComplete again, which would recurse.
  self = To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.1f).OnComplete([&] {
    self.Kill();
    self.Kill(true);
    next = To([&] { return w; }, [&](float x) { w = x; }, 1.f, 0.2f).SetEase(Ease::Linear);
  });
  TweenManager::Advance(0.1f, 0.1f);
  EXPECT_FLOAT_EQ(v, 1.f);
  EXPECT_FALSE(self.IsActive());
  ASSERT_TRUE(next.IsActive());
  EXPECT_FLOAT_EQ(w, 0.f);  // made during the pass: first moves in the next frame
  TweenManager::Advance(0.1f, 0.1f);
  EXPECT_FLOAT_EQ(w, 0.5f);
}

TEST_F(TweenTest, KillingOthersFromACallbackStopsThemInTheSamePass) {
  float a = 0.f, b = 0.f;
  Tween tb;
  // The first tween writes its value, then its OnUpdate kills everything. The second comes later
  // in the same pass and must be skipped, so b stays at 0.
  To([&] { return a; }, [&](float x) { a = x; }, 1.f, 1.f).OnUpdate([&] { KillAll(); });
  tb = To([&] { return b; }, [&](float x) { b = x; }, 1.f, 1.f);
  TweenManager::Advance(0.5f, 0.5f);
  EXPECT_GT(a, 0.f);
  EXPECT_FLOAT_EQ(b, 0.f);
  EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenTest, StaleHandleNeverMatchesATweenInItsSlot) {
  float v = 0.f;
  auto make = [&] { return To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f); };
  Tween old = make();
  old.Kill();
  // A killed tween gives its slot back during a pass, and a step of zero triggers that without
  // moving anything.
  TweenManager::Advance(0.f, 0.f);  // cleans the slot up
  Tween fresh = make();
  ASSERT_EQ(fresh.id().index, old.id().index);  // the slot is reused ...
  EXPECT_FALSE(old.IsActive());                 // ... under a new generation
  old.Kill();
  old.Pause();
  // Both calls through the stale handle must leave the new tween alone, although it sits in the
  // same slot.
  EXPECT_TRUE(fresh.IsPlaying());
  TweenManager::Reset();
  EXPECT_FALSE(fresh.IsActive());
  // A tween made after Reset must not equal a handle from before it, even when it lands in the
  // same slot.
  EXPECT_FALSE(make() == fresh);
}

}  // namespace
}  // namespace tween::testing
