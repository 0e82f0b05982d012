/*
 * Moves a content rectangle beneath a view in answer to drags, wheel input and its own momentum.
 * UpdateBounds measures both rectangles in view space and CalculateOffset reads those stored
 * bounds, so they must be fresh before a correction is asked for. During a drag the handlers place
 * the content while LateUpdate estimates its velocity; after release LateUpdate applies the spring
 * or the inertia. It then compares the result with the values saved by UpdatePrevData to decide
 * whether to notify listeners. Rebuild requests take a separate path through a list shared by all
 * views.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/events/EventData.h"
#include "engine/platform/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The numbers follow the declaration order of MovementType, so the two must change together.
const EnumEntry kMovementNames[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};

// Requests are not merged: a view that calls SetDirty twice before a run appears twice and is
// rebuilt twice.
std::vector<Ref<ScrollRect>>& Pending() {
  static std::vector<Ref<ScrollRect>> list;
  return list;
}

// The tolerance grows with the values but never drops below 0.000008; around 1000 it is 0.001.
bool NearlyEqual(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.f);
}
}  // namespace

void ScrollRect::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("content", m_content);
  v.Field("viewport", m_viewport);
  v.Field("horizontal", m_horizontal);
  v.Field("vertical", m_vertical);
  v.Enum("movementType", m_movementType, kMovementNames);
  v.Field("elasticity", m_elasticity);
  v.Field("inertia", m_inertia);
  v.Field("decelerationRate", m_decelerationRate);
  v.Field("scrollSensitivity", m_scrollSensitivity);
  v.Field("onValueChanged", m_onValueChanged);
}

void ScrollRect::OnEnable() { SetDirty(); }

void ScrollRect::OnDisable() {
  // Clearing the flag makes OnDrag ignore the rest of an interrupted drag until another one
  // begins.
  m_dragging = false;
  m_scrolling = false;
  m_velocity = glm::vec2(0.f);
}

void ScrollRect::SetDirty() { Pending().emplace_back(this); }

void ScrollRect::RunPendingRebuilds() {
  if (Pending().empty()) return;
  // The list is taken over before the loop, so a Rebuild that calls SetDirty queues for the next
  // run instead of growing the vector being walked.
  std::vector<Ref<ScrollRect>> now = std::move(Pending());
  Pending().clear();
  for (Ref<ScrollRect>& s : now)
    if (ScrollRect* live = s.get(); live && live->isActiveAndEnabled()) live->Rebuild();
}

// Null when there is neither a viewport nor a RectTransform on this object, so callers check the
// result.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = m_viewport.get()) return v;
  return transform()->as<RectTransform>();
}

float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // A rational approximation of e to the power -x. From rest at 100 toward 0, with smoothTime 0.1
  // and deltaTime 0.02, x is 0.4 and this is about 0.67, which gives a new value near 93.8 and a
  // velocity near -536.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step reached or passed the target from the side it started on. The value then
  // lands exactly on the target and the velocity becomes zero, so the spring does not swing past
  // it.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.f ? (output - originalTo) / deltaTime : 0.f;
  }
  return output;
}

// The result approaches viewSize but never reaches it, and keeps the sign of the input. In a view
// of 100, pulling 100 too far gives about 35.5. An empty view returns 0, which also avoids
// dividing by zero.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  const float sign = overStretching < 0.f ? -1.f : 1.f;
  return (1.f - (1.f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.f))) * viewSize * sign;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* content = m_content.get();
  if (!view) return;
  const Rect vr = view->rect();
  m_viewBounds = Bounds{vr.position(), vr.position() + vr.size()};
  if (!content) {
    // Emptied so that bounds of content that has gone are not used later.
    m_contentBounds = Bounds{};
    return;
  }
  // The content's corners in the view's space.
  const glm::mat4 toView = view->worldToLocalMatrix() * content->localToWorldMatrix();
  // lowest() is needed for the upper bound because min() of a float is a tiny positive number,
  // which would hide negative corners.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& c : content->GetLocalCorners()) {
    const glm::vec2 p(toView * glm::vec4(c, 1.f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view is treated as filling it, around the content's pivot.
  glm::vec2 size = hi - lo;
  glm::vec2 center = (lo + hi) * 0.5f;
  const glm::vec2 excess = m_viewBounds.size() - size;
  const glm::vec2 pivot = content->pivot();
  if (excess.x > 0.f) {
    // The padding goes to the side away from the pivot. Content from 0 to 100 in a view 200 wide
    // with pivot 0 moves its center from 50 to 100, so the bounds become 0 to 200 and the left
    // edge holds.
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = m_viewBounds.size().x;
  }
  if (excess.y > 0.f) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = m_viewBounds.size().y;
  }
  m_contentBounds = Bounds{center - size * 0.5f, center + size * 0.5f};
}

// Tests the bounds as if already moved by delta, without moving anything. With a view from 0 to
// 100 and content from -20 to 180, a delta of 30 would open a gap of 10 on the left, so the offset
// is -10. Gaps within 0.001 are ignored, so rounding does not cause endless corrections. An axis
// that is switched off gets no correction.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.f);
  if (m_movementType == MovementType::Unrestricted) return offset;
  glm::vec2 min = m_contentBounds.min, max = m_contentBounds.max;
  if (m_horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    const float maxOffset = m_viewBounds.max.x - max.x;
    const float minOffset = m_viewBounds.min.x - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (m_vertical) {
    min.y += delta.y;
    max.y += delta.y;
    const float maxOffset = m_viewBounds.max.y - max.y;
    const float minOffset = m_viewBounds.min.y - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = m_content.get();
  if (!content) return;
  const glm::vec2 current = content->anchoredPosition();
  // A locked axis keeps its present value, so callers may pass a full position without checking
  // the axes themselves.
  if (!m_horizontal) position.x = current.x;
  if (!m_vertical) position.y = current.y;
  if (position != current) {
    content->setAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // Stops leftover gliding before it is known whether a drag will follow.
  m_velocity = glm::vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* view = viewRect();
  if (!view || !m_content) return;
  UpdateBounds();
  m_pointerStartLocalCursor = glm::vec2(0.f);
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(),
                                                           m_pointerStartLocalCursor);
  // OnDrag measures from this position and the starting cursor instead of adding up steps, so
  // errors do not accumulate over a long drag.
  m_contentStartPosition = m_content->anchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  m_dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_dragging || e.button != InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* view = viewRect();
  RectTransform* content = m_content.get();
  if (!view || !content) return;
  glm::vec2 localCursor;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), localCursor))
    return;
  UpdateBounds();
  glm::vec2 position = m_contentStartPosition + (localCursor - m_pointerStartLocalCursor);
  // Past the edge: the offset that would bring it back, given way to elastically.
  const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content exactly at the edge; an elastic view then gets part of the excess back.
  // Going 100 too far in a view of 100 gives an offset of -100, and subtracting the rubber delta
  // of about -35.5 leaves the content 35.5 past the edge.
  position += offset;
  if (m_movementType == MovementType::Elastic) {
    if (offset.x != 0.f) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
    if (offset.y != 0.f) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !m_content) return;
  UpdateBounds();
  glm::vec2 delta = e.scrollDelta;
  // Wheel up moves the content down (shows what is above).
  delta.y *= -1.f;
  if (m_vertical && !m_horizontal) {
    // A view that scrolls on one axis takes the stronger wheel component, so a sideways wheel
    // still moves a vertical list.
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0.f;
  }
  if (m_horizontal && !m_vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0.f;
  }
  if (e.IsScrolling()) m_scrolling = true;
  glm::vec2 position = m_content->anchoredPosition() + delta * m_scrollSensitivity;
  if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - m_content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* content = m_content.get();
  if (!content) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
  // With no elapsed time, as when time stands still, nothing moves and the division by dt further
  // down is avoided.
  if (!m_dragging && dt > 0.f && (offset != glm::vec2(0.f) || m_velocity != glm::vec2(0.f))) {
    glm::vec2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (m_movementType == MovementType::Elastic && offset[axis] != 0.f) {
        float speed = m_velocity[axis];
        float smoothTime = m_elasticity;
        // Wheel input since the last LateUpdate makes the spring three times slower for this
        // frame, so it pulls less hard against the wheel.
        if (m_scrolling) smoothTime *= 3.f;
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
        if (std::abs(speed) < 1.f) speed = 0.f;
        m_velocity[axis] = speed;
      } else if (m_inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 is 135 after one second however many frames that took.
        m_velocity[axis] *= std::pow(m_decelerationRate, dt);
        if (std::abs(m_velocity[axis]) < 1.f) m_velocity[axis] = 0.f;
        position[axis] += m_velocity[axis] * dt;
      } else {
        m_velocity[axis] = 0.f;
      }
    }
    // The whole step is corrected before it is applied, so the content is never placed past the
    // edge, even for a moment.
    if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (m_dragging && m_inertia && dt > 0.f) {
    // Must run before UpdatePrevData, which overwrites the position this difference is taken from.
    const glm::vec2 newVelocity = (content->anchoredPosition() - m_prevPosition) / dt;
    // Blends toward the measured speed so that one uneven frame does not decide the throw. A frame
    // of 0.02 seconds contributes 20 percent; from 0.1 seconds on, the new speed replaces the old.
    m_velocity = m_velocity + (newVelocity - m_velocity) * std::min(1.f, dt * 10.f);
  }
  // When nothing differs the saved values equal the current ones, so skipping the update leaves
  // them correct for the next frame.
  if (m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
      content->anchoredPosition() != m_prevPosition) {
    m_onValueChanged.Invoke();
    UpdatePrevData();
  }
  m_scrolling = false;
}

void ScrollRect::UpdatePrevData() {
  m_prevPosition = m_content ? m_content->anchoredPosition() : glm::vec2(0.f);
  m_prevViewBounds = m_viewBounds;
  m_prevContentBounds = m_contentBounds;
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  const float cs = m_contentBounds.size().x, vs = m_viewBounds.size().x;
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (cs <= vs || NearlyEqual(cs, vs)) return m_viewBounds.min.x > m_contentBounds.min.x ? 1.f : 0.f;
  return (m_viewBounds.min.x - m_contentBounds.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  const float cs = m_contentBounds.size().y, vs = m_viewBounds.size().y;
  if (cs <= vs || NearlyEqual(cs, vs)) return m_viewBounds.min.y > m_contentBounds.min.y ? 1.f : 0.f;
  // Content from -50 to 250 behind a view from 0 to 100 hides 200 units, 50 of them below, which
  // gives 0.25.
  return (m_viewBounds.min.y - m_contentBounds.min.y) / (cs - vs);
}

glm::vec2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = m_content.get();
  if (!content) return;
  UpdateBounds();
  const float hidden = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
  // The inverse of the getters: a value of 0.25 with 200 units hidden wants the content's lower
  // bound 50 before the view's. Values outside 0 to 1 are not limited.
  const float contentMin = m_viewBounds.min[axis] - value * hidden;
  glm::vec2 ap = content->anchoredPosition();
  const float target = ap[axis] + contentMin - m_contentBounds.min[axis];
  if (std::abs(ap[axis] - target) > 0.01f) {
    ap[axis] = target;
    // Sets the position directly, so the axis switches and overrides of SetContentAnchoredPosition
    // do not apply here.
    content->setAnchoredPosition(ap);
    m_velocity[axis] = 0.f;
    UpdateBounds();
  }
}

}  // namespace engine
