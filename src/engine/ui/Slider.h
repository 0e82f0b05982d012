#pragma once
// Slider: a value between minValue and maxValue (0..1 by default) set by pressing or dragging
// along its track. fillRect stretches from the start to the value; handleRect sits at the
// value. onValueChanged gets the new value (as its argument) whenever it changes.
//
// Pressing on the handle keeps the grip offset, so the handle does not jump under the finger;
// pressing elsewhere moves the value there at once. The drag threshold is off for sliders.
#include "engine/core/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
  enum class Direction { LeftToRight,
                         RightToLeft,
                         BottomToTop,
                         TopToBottom };

  float value() const { return m_value; }
  void setValue(float v) { Set(v, true); }
  // Sets the value without telling onValueChanged.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float v);
  float minValue() const { return m_minValue; }
  void setMinValue(float v);
  float maxValue() const { return m_maxValue; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void setWholeNumbers(bool on);
  Direction direction() const { return m_direction; }
  void setDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
  }
  RectTransform* fillRect() const { return m_fillRect.get(); }
  void setFillRect(RectTransform* rt) {
    m_fillRect = rt;
    UpdateVisuals();
  }
  RectTransform* handleRect() const { return m_handleRect.get(); }
  void setHandleRect(RectTransform* rt) {
    m_handleRect = rt;
    UpdateVisuals();
  }
  PersistentEvent& onValueChanged() { return m_onValueChanged; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;

private:
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  RectTransform* clickRect() const;
  int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

  Ref<RectTransform> m_fillRect;
  Ref<RectTransform> m_handleRect;
  Direction m_direction = Direction::LeftToRight;
  float m_minValue = 0.f;
  float m_maxValue = 1.f;
  bool m_wholeNumbers = false;
  float m_value = 0.f;
  PersistentEvent m_onValueChanged;
  glm::vec2 m_offset{0.f};
};

}  // namespace engine
