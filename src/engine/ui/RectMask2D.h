#pragma once
// RectMask2D: clips the graphics of its object and everything below it to its rectangle
// (the screen-axis bounds of its corners), and lets pointer hits through only inside it.
// Nested masks clip to the intersection.
#include "engine/core/Component.h"
#include "engine/platform/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
  // The rectangle on the screen, pixels.
  Rect ScreenRect(const Camera* camera) const;
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) override;
};

}  // namespace engine
