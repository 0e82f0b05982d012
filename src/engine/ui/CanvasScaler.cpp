/*
 * Works out a scale factor from the screen or camera size and hands it to the canvas on the same
 * object. The canvas calls in at the start of its update, before it sizes itself, so placement in
 * that frame already uses the new factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

const EnumEntry kScaleModeNames[2] = {{"ConstantPixelSize", int(ScaleMode::ConstantPixelSize)},
                                      {"ScaleWithScreenSize", int(ScaleMode::ScaleWithScreenSize)}};
const EnumEntry kScreenMatchModeNames[3] = {{"MatchWidthOrHeight", int(ScreenMatchMode::MatchWidthOrHeight)},
                                            {"Expand", int(ScreenMatchMode::Expand)},
                                            {"Shrink", int(ScreenMatchMode::Shrink)}};

void CanvasScaler::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Enum("uiScaleMode", m_uiScaleMode, kScaleModeNames);
  v.Field("referenceResolution", m_referenceResolution);
  v.Enum("screenMatchMode", m_screenMatchMode, kScreenMatchModeNames);
  v.Field("matchWidthOrHeight", m_matchWidthOrHeight, FieldBounds::Between(0, 1));
  v.Field("scaleFactor", m_scaleFactor, FieldBounds::Positive());
  v.Field("referencePixelsPerUnit", m_referencePixelsPerUnit, FieldBounds::Positive());
}

// For a 1600x600 screen and an 800x600 reference, the ratios are 2 and 1. Expand gives 1, Shrink
// gives 2, and a match of 0.5 gives 2^0.5, about 1.41.
float CanvasScaler::ComputeScale(glm::vec2 screen) const {
  if (m_uiScaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
  // A zero or negative reference (bad content) would divide by zero: keep the pixel size.
  if (!(m_referenceResolution.x > 0.f) || !(m_referenceResolution.y > 0.f) || !(screen.x > 0.f) || !(screen.y > 0.f))
    return 1.f;
  const float rw = screen.x / m_referenceResolution.x;
  const float rh = screen.y / m_referenceResolution.y;
  switch (m_screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rw, rh);
    case ScreenMatchMode::Shrink: return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // The setter accepts any number, so the range is enforced here; values outside 0..1 would
      // extrapolate past both ratios.
      const float match = std::clamp(m_matchWidthOrHeight, 0.f, 1.f);
      const float logWeighted = std::log2(rw) + (std::log2(rh) - std::log2(rw)) * match;
      return std::pow(2.f, logWeighted);
    }
  }
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetComponent<Canvas>();
  // A nested canvas keeps its own factor untouched; only a root is scaled.
  if (!canvas || !canvas->isRootCanvas()) return;
  glm::vec2 screen{float(Screen::width()), float(Screen::height())};
  // The same pixel rectangle that the canvas divides by the factor when it places itself, so both
  // agree on the size.
  if (const Camera* cam = canvas->eventCamera()) screen = cam->pixelRect().size();
  canvas->setScaleFactor(ComputeScale(screen));
  canvas->setReferencePixelsPerUnit(m_referencePixelsPerUnit);
}

}  // namespace engine
