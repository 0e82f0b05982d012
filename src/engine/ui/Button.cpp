/*
 * Left clicks and submits both end in one press step, which checks interactability before invoking
 * the click event; other mouse buttons are ignored.
 */
#include "engine/ui/Button.h"

#include "engine/events/EventData.h"

namespace engine {

void Button::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  v.Field("onClick", m_onClick);
}

void Button::Press() {
  if (!IsInteractable()) return;
  m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData& e) {
  Press();
  if (IsInteractable()) e.Use();
}

}  // namespace engine
