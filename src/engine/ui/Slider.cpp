/*
 * Keeps a clamped value and mirrors it into the anchors of the fill and handle rectangles. Pointer
 * input becomes a fraction of the track and navigation input becomes a step. Both end in Set,
 * which clamps, stores, redraws and then notifies. Direction is reduced to an axis index and a
 * reverse flag, so one piece of arithmetic serves all four directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The numbers follow the enumerator order of Slider::Direction, so the two lists must change
// together.
const EnumEntry kDirectionNames[] = {
    {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
}  // namespace

void Slider::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  v.Field("fillRect", m_fillRect);
  v.Field("handleRect", m_handleRect);
  v.Enum("direction", m_direction, kDirectionNames);
  v.Field("minValue", m_minValue);
  v.Field("maxValue", m_maxValue);
  v.Field("wholeNumbers", m_wholeNumbers);
  v.Field("value", m_value);
  v.Field("onValueChanged", m_onValueChanged);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Writes the field directly, so a stored value of 5 in a 0..1 range becomes 1 without raising
  // onValueChanged.
  m_value = ClampValue(m_value);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // std::clamp needs ordered bounds, so limits given the wrong way round (10 and 0) are sorted
  // first. NaN or infinity falls back to the lower bound.
  const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
  float c = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  if (m_wholeNumbers) c = std::round(c);
  return c;
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (m_maxValue == m_minValue) return 0.f;
  return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float v) { setValue(m_minValue + (m_maxValue - m_minValue) * v); }

void Slider::setMinValue(float v) {
  m_minValue = v;
  Set(m_value, true);
  UpdateVisuals();
}

void Slider::setMaxValue(float v) {
  m_maxValue = v;
  Set(m_value, true);
  // Set returns early when the value itself is unchanged, but its position still moves: value 5
  // goes from 0.5 to 0.25 when the maximum rises from 10 to 20.
  UpdateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  m_wholeNumbers = on;
  Set(m_value, true);
  UpdateVisuals();
}

void Slider::Set(float v, bool sendCallback) {
  const float c = ClampValue(v);
  // Comparing after the clamp keeps a drag beyond the end of the track from raising repeated
  // events.
  if (c == m_value) return;
  m_value = c;
  UpdateVisuals();
  if (sendCallback) m_onValueChanged.Invoke(CallArgument(m_value));
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = m_fillRect.get()) {
    glm::vec2 lo(0.f), hi(1.f);
    if (reverse())
      lo[a] = 1.f - n;
    else
      hi[a] = n;
    fill->setAnchorMin(lo);
    fill->setAnchorMax(hi);
  }
  if (RectTransform* handle = m_handleRect.get()) {
    glm::vec2 lo(0.f), hi(1.f);
    // Both anchors meet at the value along the axis: 0.25 in RightToLeft puts the handle at 0.75
    // and the fill from 0.75 to 1.
    lo[a] = hi[a] = reverse() ? 1.f - n : n;
    handle->setAnchorMin(lo);
    handle->setAnchorMax(hi);
  }
}

// Anchors are fractions of the parent, so the parent of the handle, or else of the fill, is the
// track to measure against. The result is null if even the slider's own transform is no
// RectTransform.
RectTransform* Slider::clickRect() const {
  if (RectTransform* h = m_handleRect.get())
    if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
  if (RectTransform* f = m_fillRect.get())
    if (auto* p = dynamic_cast<RectTransform*>(f->parent())) return p;
  return dynamic_cast<RectTransform*>(transform());
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = clickRect();
  if (!area) return;
  const Rect r = area->rect();
  const int a = axis();
  if (r.size()[a] <= 0.f) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local)) return;
  // Measures from the rectangle's corner: with x from -50 to 50, local 25 becomes 75, or 0.75 of
  // the track, and a grip offset of 5 makes it 0.70.
  local -= r.position();
  const float v = std::clamp((local - m_offset)[a] / r.size()[a], 0.f, 1.f);
  setNormalizedValue(reverse() ? 1.f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable() || e.button != InputButton::Left) return;
  Selectable::OnPointerDown(e);
  // Drops the grip of the previous press, which would otherwise shift a press on the bare track.
  m_offset = glm::vec2(0.f);
  RectTransform* handle = m_handleRect.get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.enterEventCamera())) {
    glm::vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera(), local))
      m_offset = local;
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable() || e.button != InputButton::Left) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& e) {
  if (!IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  // A continuous slider crosses its range in ten steps. Moves across the axis break out of the
  // switch and reach Selectable::OnMove, which changes the selection instead.
  const float step = m_wholeNumbers ? 1.f : (m_maxValue - m_minValue) * 0.1f;
  const bool horizontal = axis() == 0;
  const float sign = reverse() ? -1.f : 1.f;
  switch (e.moveDir) {
    case MoveDirection::Left:
    case MoveDirection::Right:
      if (!horizontal) break;
      setValue(m_value + (e.moveDir == MoveDirection::Right ? step : -step) * sign);
      e.Use();
      return;
    case MoveDirection::Up:
    case MoveDirection::Down:
      if (horizontal) break;
      setValue(m_value + (e.moveDir == MoveDirection::Up ? step : -step) * sign);
      e.Use();
      return;
    case MoveDirection::None: return;
  }
  Selectable::OnMove(e);
}

}  // namespace engine
