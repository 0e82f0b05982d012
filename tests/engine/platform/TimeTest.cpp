#include "engine/platform/Time.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformFixture.h"

namespace engine::test {
namespace {

using TimeTest = PlatformTest;

TEST_F(TimeTest, DeltaIsCappedThenScaledWhileUnscaledStaysReal) {
  struct Case {
    double realDelta;
    float scale;
    double delta;
    double unscaled;
  };
  const Case cases[] = {
      {0.016, 1.f, 0.016, 0.016},
      {0.016, 0.5f, 0.008, 0.016},
      {0.016, 0.f, 0.0, 0.016},    // paused game: scaled time stops, real time goes on
      {2.0, 1.f, 1.0 / 3.0, 2.0},  // a hitch is capped at a third of a second
      {2.0, 2.f, 2.0 / 3.0, 2.0},  // the cap applies before the scale
      {-1.0, 1.f, 0.0, 0.0},       // a clock stepping back gives an empty frame
  };
  for (const auto& c : cases) {
    Time::Reset();
    Time::setTimeScale(c.scale);
    Time::Advance(c.realDelta);
    EXPECT_NEAR(Time::deltaTimeAsDouble(), c.delta, 1e-12) << c.realDelta << " x" << c.scale;
    EXPECT_NEAR(Time::unscaledDeltaTimeAsDouble(), c.unscaled, 1e-12) << c.realDelta << " x" << c.scale;
  }
}

TEST_F(TimeTest, SumsAndCountersFollowTheClock) {
  Time::StartClock(100.0);  // the backend clock need not start at zero
  Time::Advance(100.1);
  Time::setTimeScale(0.f);
  Time::Advance(100.3);
  Time::setTimeScale(1.f);
  Time::Advance(101.3);  // 1 s real: capped for scaled time only

  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_NEAR(Time::timeAsDouble(), 0.1 + 0.0 + 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.3, 1e-9);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.3f, 1e-5f);

  // A clock stepping back must not make later frames count the same stretch twice.
  Time::Advance(101.0);
  Time::Advance(101.4);
  EXPECT_NEAR(Time::unscaledDeltaTimeAsDouble(), 0.1, 1e-9);
}

TEST_F(TimeTest, BadSettingsAreRefusedAndStartClockKeepsSettings) {
  LogCapture log;
  Time::setTimeScale(0.25f);
  Time::setTimeScale(-1.f);
  Time::setFixedDeltaTime(0.f);
  Time::setFixedDeltaTime(0.01f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  EXPECT_TRUE(log.Contains("timeScale"));
  EXPECT_TRUE(log.Contains("fixedDeltaTime"));

  Time::Advance(1.0);
  Time::StartClock(5.0);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeAsDouble(), 0.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}

}  // namespace
}  // namespace engine::test
