/*
 * Checks that tweens advance through the engine's update passes once the frame hook is installed,
 * taking their step from engine time, and stand still after it is removed.
 */
#include "TweenTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Time.h"

namespace tween::testing {
namespace {

class TweenFrameHookTest : public TweenTest {
protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Time::Reset();
  }
  void TearDown() override {
    // The hook goes first, while the engine state it was installed into still exists.
    TweenManager::RemoveFrameHook();
    engine::Engine::Reset();
    engine::Time::Reset();
    TweenTest::TearDown();
  }
};

TEST_F(TweenFrameHookTest, AnimationStepAdvancesOncePerFrameWithScaledAndRealTime) {
  TweenManager::InstallFrameHook();
  TweenManager::InstallFrameHook();  // replaces the first: still one advance per frame
  float scaled = 0.f, real = 0.f;
  To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.f, 1.f).SetEase(Ease::Linear);
  To([&] { return real; }, [&](float x) { real = x; }, 1.f, 1.f)
      .SetEase(Ease::Linear)
      .SetUnscaledTime();
  engine::Time::setTimeScale(0.5f);
  engine::Time::Advance(0.1);
  engine::Engine::RunUpdatePasses();
  // A frame of 0.1 s at half speed gives 0.05 scaled. Two live hooks would double both values.
  EXPECT_NEAR(scaled, 0.05f, 1e-5f);
  EXPECT_NEAR(real, 0.1f, 1e-5f);

  TweenManager::RemoveFrameHook();
  engine::Time::Advance(0.2);
  engine::Engine::RunUpdatePasses();
  EXPECT_NEAR(real, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace tween::testing
