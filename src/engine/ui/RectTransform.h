#pragma once
// RectTransform: the placement of a UI element as a rectangle relative to its parent's.
//
// The anchors (fractions of the parent's rectangle, anchorMin bottom-left to anchorMax
// top-right) fix a reference area in the parent; sizeDelta is how much bigger than that area
// the element is; the pivot (a fraction of the element's own rectangle) is the point that
// sits at anchoredPosition from the anchors' reference point (the reference area's point at
// the pivot fraction), and the point rotation and scale turn around.
//
//   rect size   = (anchorMax - anchorMin) * parent size + sizeDelta
//   offsetMin   = anchoredPosition - sizeDelta * pivot          (lower-left edge to anchors)
//   offsetMax   = anchoredPosition + sizeDelta * (1 - pivot)    (upper-right edge to anchors)
//
// The anchored position is kept in the Transform's local position (x, y; z is depth), so
// tweens of localPosition move UI elements in anchored space. A parent without a RectTransform
// counts as a rectangle of size zero at its origin.
//
// Content: "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//                   "anchoredPosition": [0, 0], "sizeDelta": [100, 100], "rotation": 0,
//                   "scale": [1, 1, 1]}
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/platform/Rect.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
public:
  enum class Axis { Horizontal = 0,
                    Vertical = 1 };
  enum class Edge { Left,
                    Right,
                    Top,
                    Bottom };

  glm::vec2 anchorMin() const { return m_anchorMin; }
  void setAnchorMin(glm::vec2 v) { Set(m_anchorMin, v); }
  glm::vec2 anchorMax() const { return m_anchorMax; }
  void setAnchorMax(glm::vec2 v) { Set(m_anchorMax, v); }
  glm::vec2 pivot() const { return m_pivot; }
  void setPivot(glm::vec2 v) { Set(m_pivot, v); }
  glm::vec2 anchoredPosition() const { return glm::vec2(localPosition()); }
  void setAnchoredPosition(glm::vec2 p) { setLocalPosition(glm::vec3(p, localPosition().z)); }
  glm::vec2 sizeDelta() const { return m_sizeDelta; }
  void setSizeDelta(glm::vec2 v) { Set(m_sizeDelta, v); }

  glm::vec2 offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }
  void setOffsetMin(glm::vec2 v);
  glm::vec2 offsetMax() const { return anchoredPosition() + m_sizeDelta * (glm::vec2(1.f) - m_pivot); }
  void setOffsetMax(glm::vec2 v);

  // The rectangle in local space (the pivot at the origin). Kept like the world matrix, until
  // this element's or a parent's placement changes.
  Rect rect() const { return (m_kept & kKeptRect) ? m_rect : WorkOutRect(); }
  // Keeps the anchors and sets the size along one axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one edge of its parent at `inset` from it, with `size`.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  std::array<glm::vec3, 4> GetLocalCorners() const;
  // The parent's rectangle, zero when the parent has no RectTransform.
  Rect parentRect() const;

  glm::mat4 localMatrix() const override;
  void Describe(FieldVisitor& v) override;

private:
  Rect WorkOutRect() const;
  void Set(glm::vec2& field, glm::vec2 v) {
    if (v != field) {
      field = v;
      PlacementChanged();
    }
  }

  glm::vec2 m_anchorMin{0.5f};
  glm::vec2 m_anchorMax{0.5f};
  glm::vec2 m_sizeDelta{100.f};
  glm::vec2 m_pivot{0.5f};
  mutable Rect m_rect;
};

// Screen <-> UI conversions through a camera (null: screen-overlay, world == screen pixels).
namespace RectTransformUtility {
// The point of the element's plane under a screen point, in the element's local space.
// False when the camera cannot see the plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                        glm::vec2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                        glm::vec3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera);
glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world);
}  // namespace RectTransformUtility

}  // namespace engine
