/*
 * Checks the scale that CanvasScaler derives from the screen size, first as a plain calculation on
 * a scaler attached to nothing, then through a live canvas. The second test needs frames to pass,
 * because the new screen size and the scaler's settings show in the canvas rect after an update.
 */
#include "common/UiFixture.h"

#include <cmath>

#include "engine/ui/CanvasScaler.h"

using namespace engine;
using namespace engine::test;

class CanvasScalerTest : public UiTest {};

// The scale is the width ratio and the height ratio blended by their logarithms. At match 0.5 that
// is the square root of their product: 2160 x 1920 has ratios 2 and 1, giving about 1.414 where a
// plain average would give 1.5. Expand takes the smaller ratio and Shrink the larger. For 540 x
// 960 both ratios are 0.5, so the match value makes no difference.
TEST_F(CanvasScalerTest, ScaleWithScreenSizeBlendsWidthAndHeightLogarithmically) {
  struct Case {
    glm::vec2 screen;
    ScreenMatchMode mode;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.f},
      {{540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.7f, 0.5f},
      {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.f},
      {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 1.f, 2340.f / 1920.f},
      {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2340.f / 1920.f)},
      {{2160, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.f)},
      {{2160, 1920}, ScreenMatchMode::MatchWidthOrHeight, 3.f, 1.f},  // match is clamped to 1
      {{2160, 1920}, ScreenMatchMode::Expand, 0.f, 1.f},
      {{2160, 1920}, ScreenMatchMode::Shrink, 0.f, 2.f},
  };
  CanvasScaler scaler;
  scaler.setUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution({1080, 1920});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    scaler.setScreenMatchMode(c.mode);
    scaler.setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ComputeScale(c.screen), c.scale, 1e-5f);
  }
  // A reference of zero would divide by zero: the canvas stays at pixel size.
  scaler.setReferenceResolution({0, 1920});
  // One zero component is enough to fall back to scale 1.
  EXPECT_FLOAT_EQ(scaler.ComputeScale({1080, 1920}), 1.f);
}

TEST_F(CanvasScalerTest, CanvasRectIsTheScreenInReferenceUnits) {
  backend().SetScreen(1080, 2340);
  Frames(1);
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution({1080, 1920});
  scaler->setMatchWidthOrHeight(1.f);
  Frames(1);
  // Match 1 follows the height alone: the scale is 2340 / 1920 = 1.21875, so the rect is 1920 high
  // and 1080 / 1.21875, about 886.15, wide.
  const Rect r = canvas->rectTransform()->rect();
  EXPECT_NEAR(r.height, 1920.f, 1e-2f);
  EXPECT_NEAR(r.width, 1080.f * 1920.f / 2340.f, 1e-2f);
  // The canvas's top-right corner is the screen's.
  const glm::vec3 topRight = canvas->rectTransform()->GetWorldCorners()[2];
  // World corners are in screen pixels, so the scale cancels out the smaller rect.
  EXPECT_NEAR(topRight.x, 1080.f, 1e-2f);
  EXPECT_NEAR(topRight.y, 2340.f, 1e-2f);
}
