/*
 * Derives an element's rectangle and local matrix from its parent's rectangle and its own anchors,
 * size delta and pivot, and converts screen points into element space. Working out a rectangle
 * climbs the chain of rect parents until it meets a kept one or a parent that is no RectTransform.
 * Because rectangles are kept, a write to a placement field that goes around Set must be followed
 * by PlacementChanged. The screen helpers build on one another: the containment test uses the
 * local conversion, which uses the world one.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"

namespace engine {

Rect RectTransform::parentRect() const {
  const RectTransform* p = parent() ? parent()->as<RectTransform>() : nullptr;
  return p ? p->rect() : Rect{};
}

// Fills the kept rectangle and marks it valid. With anchors 0 to 1 in a parent 200 wide and a
// sizeDelta of -20 the width is 180, and a pivot of 0.5 puts the left edge at -90.
Rect RectTransform::WorkOutRect() const {
  const Rect pr = parentRect();
  const glm::vec2 size = (m_anchorMax - m_anchorMin) * pr.size() + m_sizeDelta;
  const glm::vec2 min = -m_pivot * size;
  m_rect = Rect{min.x, min.y, size.x, size.y};
  m_kept |= kKeptRect;
  return m_rect;
}

glm::mat4 RectTransform::localMatrix() const {
  const Rect pr = parentRect();
  const glm::vec2 aMin = pr.position() + m_anchorMin * pr.size();
  const glm::vec2 aMax = pr.position() + m_anchorMax * pr.size();
  // The reference point lies between the anchors at the pivot fraction. A parent spanning -100 to
  // 100 with anchors 0.25 and 0.75 gives -50 and 50, so a pivot of 0.5 refers to 0.
  const glm::vec2 reference = aMin + (aMax - aMin) * m_pivot;
  const glm::vec3 lp = localPosition();
  glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(reference + glm::vec2(lp), lp.z));
  if (localRotation() != 0.f) m = glm::rotate(m, glm::radians(localRotation()), glm::vec3(0, 0, 1));
  return glm::scale(m, localScale());
}

// Moves the lower-left edge and leaves offsetMax alone. At position 0, size 100 and pivot 0.5,
// going from -50 to -30 shrinks the size to 80 and shifts the position to 10, so the upper edge
// stays at 50.
void RectTransform::setOffsetMin(glm::vec2 v) {
  const glm::vec2 offset = v - offsetMin();
  Set(m_sizeDelta, m_sizeDelta - offset);
  setAnchoredPosition(anchoredPosition() + offset * (glm::vec2(1.f) - m_pivot));
}

void RectTransform::setOffsetMax(glm::vec2 v) {
  // The difference is taken first, since offsetMax depends on both values changed below.
  const glm::vec2 offset = v - offsetMax();
  Set(m_sizeDelta, m_sizeDelta + offset);
  setAnchoredPosition(anchoredPosition() + offset * m_pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = int(axis);
  glm::vec2 delta = m_sizeDelta;
  // The anchors already supply part of the size, so only the rest goes into sizeDelta: 150 wanted
  // across a fully stretched 200 gives -50.
  delta[i] = size - parentRect().size()[i] * (m_anchorMax[i] - m_anchorMin[i]);
  Set(m_sizeDelta, delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.f : 0.f;
  m_anchorMin[axis] = anchor;
  m_anchorMax[axis] = anchor;
  m_sizeDelta[axis] = size;
  // The fields above were written directly, so the kept results have to be dropped here.
  PlacementChanged();
  glm::vec2 ap = anchoredPosition();
  // The position is that of the pivot, measured from the chosen edge. Inset 10, size 40 and pivot
  // 0.5 give 30 from the left edge, or -30 from the right one.
  ap[axis] = end ? -inset - size * (1.f - m_pivot[axis]) : inset + size * m_pivot[axis];
  setAnchoredPosition(ap);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {glm::vec3(r.xMin(), r.yMin(), 0.f), glm::vec3(r.xMin(), r.yMax(), 0.f), glm::vec3(r.xMax(), r.yMax(), 0.f),
          glm::vec3(r.xMax(), r.yMin(), 0.f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  std::array<glm::vec3, 4> c = GetLocalCorners();
  const glm::mat4 m = localToWorldMatrix();
  for (glm::vec3& p : c) p = glm::vec3(m * glm::vec4(p, 1.f));
  return c;
}

namespace {
// Transform::Describe names the local position "position"; for a rect it is the anchored
// position (its z the depth), which is what content sets.
class AnchoredPositionVisitor : public FieldVisitor {
public:
  explicit AnchoredPositionVisitor(FieldVisitor& inner) : m_inner(inner) {}
  void Visit(std::string_view name, const FieldRef& field) override {
    m_inner.Visit(name == "position" ? std::string_view("anchoredPosition") : name, field);
  }

private:
  // Held by reference, so the wrapper must not outlive the visitor it forwards to.
  FieldVisitor& m_inner;
};
}  // namespace

void RectTransform::Describe(FieldVisitor& v) {
  AnchoredPositionVisitor renamed(v);
  Transform::Describe(renamed);
  v.Field("anchorMin", m_anchorMin);
  v.Field("anchorMax", m_anchorMax);
  v.Field("sizeDelta", m_sizeDelta);
  v.Field("pivot", m_pivot);
  PlacementChanged();  // a reader may have written any of them
}

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& world) {
  const glm::vec3 planePoint = rect.position();
  if (!camera) {
    world = glm::vec3(screen, planePoint.z);
    return true;
  }
  // Orthographic cameras look along +z and turn only about z, so every ray is parallel to z
  // and meets the element's plane (which turns only about z too) at its depth.
  world = camera->ScreenToWorldPoint(glm::vec3(screen, 0.f));
  world.z = planePoint.z;
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& local) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  local = glm::vec2(rect.InverseTransformPoint(world));
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  const Rect r = rect.rect();
  // Points exactly on an edge count as inside, on all four sides.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 world) {
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

}  // namespace RectTransformUtility
}  // namespace engine
