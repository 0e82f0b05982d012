/*
 * Checks how sequences place, loop, nest and release the tweens they hold. Most tests build a
 * sequence, step the manager through small frames and compare the animated values at chosen times;
 * two of them also compare a log of callback events, so that order counts as well as time. The
 * remaining tests cover what happens when a sequence is killed, when the owner of a held tween
 * dies, and when something is appended that must be refused.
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

// Records "<name>@<seconds>" for every event, the time being the sum of the frames so far.
struct Timeline {
  std::vector<std::string> events;
  float now = 0.f;
  // The callback keeps a pointer to this Timeline and reads the clock when it fires, so the
  // Timeline must outlive the tweens and stay in place. Times are stored in whole hundredths: 0.25
  // s becomes "@25".
  std::function<void()> Mark(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(int(now * 100.f + 0.5f))); };
  }
  void Run(float seconds, float step = 0.05f) {
    // Rounding keeps the frame count right although 0.05 is inexact: 1.25 s gives 25 frames.
    const int frames = int(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the tweens do, so an event carries the time at the end of its
      // frame. That is why "a-start" is expected at 5 and not at 0.
      now += step;
      TweenManager::Advance(step, step);
    }
  }
};

TEST_F(TweenTest, SequenceTimingOfAppendJoinInsertIntervalAndCallbacks) {
  float a = 0.f, b = 0.f, c = 0.f;
  Timeline tl;
  auto tweenOf = [](float& v, float end, float d) {
    return To([&v] { return v; }, [&v](float x) { v = x; }, end, d).SetEase(Ease::Linear);
  };
  Sequence s = NewSequence();
  // Resulting plan in seconds: a 0 to 1, b 0.25 to 0.75, a pause to 1.5, the callback there, and a
  // again until 2. The inserted c runs 0.5 to 1 and, like the early callback, adds nothing to the
  // length.
  s.Append(tweenOf(a, 1.f, 1.f).OnStart(tl.Mark("a-start")).OnComplete(tl.Mark("a-end")))
      .Join(tweenOf(b, 1.f, 0.5f).SetDelay(0.25f).OnStart(tl.Mark("b-start")))
      .AppendInterval(0.5f)
      .AppendCallback(tl.Mark("cb"))
      .Append(tweenOf(a, 3.f, 0.5f).OnStart(tl.Mark("a2-start")))  // goes on from 1
      .Insert(0.5f, tweenOf(c, 2.f, 0.5f).OnComplete(tl.Mark("c-end")))
      .InsertCallback(0.1f, tl.Mark("early"));
  s.OnComplete(tl.Mark("seq-end"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.f);

  tl.Run(0.5f);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_NEAR(c, 0.f, 1e-4f);
  tl.Run(1.25f);  // 1.75: the second tween of `a` is half way from 1 to 3
  EXPECT_NEAR(a, 2.f, 1e-4f);
  tl.Run(0.5f);
  EXPECT_FLOAT_EQ(a, 3.f);
  EXPECT_FALSE(s.IsActive());
  // Events on the same frame have a fixed order too: the callback at 1.5 comes before the start of
  // the tween appended after it.
  const std::vector<std::string> expected = {"a-start@5", "early@10", "b-start@25", "a-end@100",
                                             "c-end@100", "cb@150", "a2-start@150", "seq-end@200"};
  EXPECT_EQ(tl.events, expected);
}

// The guide hand: wait 1 s, move in 2 s, wait 2 s, forever; every round from the start point.
TEST_F(TweenTest, EndlessRestartSequenceRewindsToTheStart) {
  auto hand = std::make_unique<GameObject>("hand");
  int rounds = 0;
  Sequence s = NewSequence();
  // One round lasts 1 + 2 + 2 = 5 s, so 7.0 s is 2 s into the second round and half way through
  // its move.
  s.AppendInterval(1.f)
      .Append(MoveLocal(hand->transform(), {4.f, 2.f, 0.f}, 2.f).SetEase(Ease::Linear))
      .AppendInterval(2.f)
      .AppendCallback([&] { ++rounds; });
  s.SetLoops(-1);
  auto x = [&] { return hand->transform()->localPosition().x; };
  Timeline tl;
  tl.Run(0.5f);
  EXPECT_FLOAT_EQ(x(), 0.f);
  tl.Run(1.5f);  // 2.0
  EXPECT_NEAR(x(), 2.f, 1e-4f);
  tl.Run(2.f);  // 4.0: resting at the end point
  EXPECT_NEAR(x(), 4.f, 1e-4f);
  tl.Run(1.5f);  // 5.5: second round, waiting at the start
  // The move of this round has not begun, so x is 0 because the restart itself put the start value
  // back.
  EXPECT_FLOAT_EQ(x(), 0.f);
  EXPECT_EQ(rounds, 1);
  tl.Run(1.5f);  // 7.0
  EXPECT_NEAR(x(), 2.f, 1e-4f);
  EXPECT_NEAR(hand->transform()->localPosition().y, 1.f, 1e-4f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(TweenTest, YoyoSequencePlaysBack) {
  float v = 0.f;
  Sequence s = NewSequence();
  s.Append(To([&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f).SetEase(Ease::Linear));
  s.SetLoops(2, LoopType::Yoyo);
  // 1.5 s is half way through the backward pass, and at 2 s the value is back at its start.
  Run(1.5f, 0.25f);
  EXPECT_NEAR(v, 5.f, 1e-4f);
  Run(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(v, 0.f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, NestedSequencesAndDelays) {
  float v = 0.f;
  Timeline tl;
  Sequence inner = NewSequence();
  inner.AppendCallback(tl.Mark("inner-0"))
      .Append(To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback(tl.Mark("inner-1"));
  inner.SetLoops(2);
  Sequence outer = NewSequence();
  outer.AppendInterval(0.25f).Append(inner).AppendCallback(tl.Mark("outer"));
  outer.SetDelay(0.25f);
  // The length is 0.25 + 2 * 0.5, without the delay of the outer sequence. With that delay, inner
  // starts at 0.5 s.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
  EXPECT_TRUE(inner.IsPlaying());  // it plays as its sequence does
  tl.Run(0.75f);                   // 0.25 into the first pass of `inner`
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  tl.Run(1.f);
  // At 1.0 s the first pass must finish its last callback before the second pass fires its first
  // one.
  const std::vector<std::string> expected = {"inner-0@50", "inner-1@100", "inner-0@100",
                                             "inner-1@150", "outer@150"};
  EXPECT_EQ(tl.events, expected);
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, KillingASequenceKillsWhatItHolds) {
  float v = 0.f;
  Tween child = To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
  Sequence s = NewSequence();
  s.Append(child);
  Run(0.5f);
  const float held = v;
  s.Kill();
  EXPECT_FALSE(child.IsActive());
  Run(1.f);
  EXPECT_FLOAT_EQ(v, held);
}

TEST_F(TweenTest, ChildOfDestroyedOwnerDropsOutAndTheSequenceGoesOn) {
  auto box = std::make_unique<Box>();
  float other = 0.f;
  bool done = false;
  Sequence s = NewSequence();
  s.Append(TweenBox(*box, 1.f, 1.f))
      .Join(To([&] { return other; }, [&](float x) { other = x; }, 1.f, 1.f))
      .OnComplete([&] { done = true; });
  Run(0.25f);
  // The box dies a quarter of the way in. Its tween is dropped, while the joined one still reaches
  // 1 and the sequence completes.
  box.reset();
  Run(1.f);
  EXPECT_FLOAT_EQ(other, 1.f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotHold) {
  engine::LogCapture log;
  float v = 0.f;
  auto make = [&] { return To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f); };

  Tween playing = make();
  // One frame is enough to set the tween playing, after which no sequence takes it.
  TweenManager::Advance(0.1f, 0.1f);
  Sequence s = NewSequence();
  s.Append(playing);
  EXPECT_TRUE(log.Contains("the tween already plays"));

  s.Append(s);
  EXPECT_TRUE(log.Contains("a sequence cannot hold itself"));
  Sequence outer = NewSequence();
  outer.Append(s);
  // Here the loop is indirect: outer already holds s, so s may not hold outer.
  s.Append(outer);
  EXPECT_TRUE(log.Contains("a sequence cannot hold itself"));

  Tween taken = make();
  s.Append(taken);
  outer.Append(taken);
  EXPECT_TRUE(log.Contains("already belongs to a sequence"));
  taken.SetDelay(1.f);
  EXPECT_TRUE(log.Contains("inside a sequence ignored"));
  // s was still empty when outer took it, so this also shows that the length follows later
  // additions. Counting the refused append or the ignored delay would give 2.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.f);  // holds `s`, which holds `taken`

  TweenManager::Advance(0.1f, 0.1f);
  outer.AppendInterval(1.f);
  EXPECT_TRUE(log.Contains("the sequence already plays"));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.f);
}

}  // namespace
}  // namespace tween::testing
