#pragma once
// CanvasScaler: sets its canvas's scale factor from the screen.
//
//   ConstantPixelSize    scaleFactor as set (1 by default): one canvas unit is one pixel.
//   ScaleWithScreenSize  the canvas is laid out for referenceResolution and scaled to the
//                        screen. MatchWidthOrHeight blends the width and height ratios
//                        logarithmically: scale = 2^lerp(log2(W/refW), log2(H/refH), match),
//                        so match 0 fits the width, 1 the height, 0.5 the geometric mean.
//                        Expand takes the smaller ratio (the whole reference area is visible),
//                        Shrink the larger (the reference area covers the screen).
// The "screen" is the pixel rect of the canvas's camera in camera mode, else the screen.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize,
                       ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight,
                             Expand,
                             Shrink };

class CanvasScaler : public Component {
public:
  ScaleMode uiScaleMode() const { return m_uiScaleMode; }
  void setUiScaleMode(ScaleMode m) { m_uiScaleMode = m; }
  glm::vec2 referenceResolution() const { return m_referenceResolution; }
  void setReferenceResolution(glm::vec2 r) { m_referenceResolution = r; }
  ScreenMatchMode screenMatchMode() const { return m_screenMatchMode; }
  void setScreenMatchMode(ScreenMatchMode m) { m_screenMatchMode = m; }
  float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
  void setMatchWidthOrHeight(float m) { m_matchWidthOrHeight = m; }
  float scaleFactor() const { return m_scaleFactor; }
  void setScaleFactor(float f) { m_scaleFactor = f; }
  float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }

  // The scale for a screen of `screenSize` pixels under the current settings.
  float ComputeScale(glm::vec2 screenSize) const;
  // Applies the scale to the canvas on this object (the canvas calls it every frame).
  void Handle();

  void Describe(FieldVisitor& v) override;

private:
  ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
  glm::vec2 m_referenceResolution{800.f, 600.f};
  ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float m_matchWidthOrHeight = 0.f;
  float m_scaleFactor = 1.f;
  float m_referencePixelsPerUnit = 100.f;
};

extern const EnumEntry kScaleModeNames[2];
extern const EnumEntry kScreenMatchModeNames[3];

}  // namespace engine
