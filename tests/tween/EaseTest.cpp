/*
 * Checks the easing curves as plain functions from time 0..1 to progress, and the lookup between
 * curves and their names. Two loops visit each enumerator below Count, which relies on the values
 * running from zero without gaps. Single values are then compared with results worked out by hand.
 */
#include <gtest/gtest.h>

#include "tween/Ease.h"

namespace tween {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  for (int i = 0; i < int(Ease::Count); ++i) {
    const Ease e = Ease(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-4f);
    EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-4f);
  }
}

TEST(Ease, ValuesAtKnownTimes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125. InBack mirrors OutBack, so its value at 0.5 is 1 -
  // 1.0876975, below zero.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::OutQuart, 0.5f, 0.9375f},        // 1 - 0.5^4
      {Ease::OutQuart, 0.25f, 0.68359375f},   // 1 - 0.75^4
      {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
      {Ease::OutBack, 0.5f, 1.0876975f},      // overshoot with s = 1.70158
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, OutBackOvershootsByAboutTenPercentThenSettles) {
  float peak = 0.f;
  // A step of 0.01 lands close enough to the peak, near t = 0.58, for the tolerance.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.f));
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.9f), 1.f);
}

TEST(Ease, NamesRoundTripIgnoringCase) {
  for (int i = 0; i < int(Ease::Count); ++i) EXPECT_EQ(EaseFromName(EaseName(Ease(i))), Ease(i));
  EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
  EXPECT_EQ(EaseFromName("INOUTSINE"), Ease::InOutSine);
  // A misspelt name gives an empty optional, not the nearest curve.
  EXPECT_FALSE(EaseFromName("OutBak").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace tween
