/*
 * Reduces an element's four world corners to a screen-axis rectangle, and decides pointer hits by
 * testing the point in the element's own local space.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::ScreenRect(const Camera* camera) const {
  const auto* rt = transform()->as<RectTransform>();
  if (!rt) return Rect{};
  const auto corners = rt->GetWorldCorners();
  // The inverted start values let the first corner set both bounds.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& c : corners) {
    const glm::vec2 s = RectTransformUtility::WorldToScreenPoint(camera, c);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectMask2D::IsRaycastLocationValid(glm::vec2 p, const Camera* eventCamera) {
  const auto* rt = transform()->as<RectTransform>();
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, p, eventCamera);
}

}  // namespace engine
