/*
 * Turns each frame's input into events for the selected object and for whatever lies under the
 * pointers. UpdateModule records the mouse position, and ShouldActivateModule uses the movement it
 * shows as one sign that this module should take over. Process serves the selected object before
 * the pointers: if its update event is used, navigation is skipped, and a used move holds back
 * submit and cancel. UpdateModule, ActivateModule and Process do nothing while the event system is
 * out of focus.
 */
#include "engine/events/StandaloneInputModule.h"

#include "engine/core/Fields.h"
#include "engine/events/EventSystem.h"

namespace engine {
void StandaloneInputModule::Describe(FieldVisitor& v) {
  BaseInputModule::Describe(v);
  v.Field("horizontalAxis", m_HorizontalAxis);
  v.Field("verticalAxis", m_VerticalAxis);
  v.Field("submitButton", m_SubmitButton);
  v.Field("cancelButton", m_CancelButton);
  v.Field("inputActionsPerSecond", m_InputActionsPerSecond);
  v.Field("repeatDelay", m_RepeatDelay);
  v.Field("forceModuleActive", m_ForceModuleActive);
}

bool StandaloneInputModule::IsModuleSupported() {
  return m_ForceModuleActive || Input::mousePresent() || Input::touchSupported();
}

void StandaloneInputModule::UpdateModule() {
  EventSystem* es = eventSystem();
  if (es && !es->isFocused()) return;
  TrackMousePosition();
}

bool StandaloneInputModule::ShouldActivateModule() {
  return BaseInputModule::ShouldActivateModule() && HasInputToActivate();
}

void StandaloneInputModule::ActivateModule() {
  EventSystem* es = eventSystem();
  if (!es) return;
  if (!es->isFocused()) return;
  // Both positions start equal, so the jump from wherever the mouse was last tracked does not
  // count as movement.
  m_MousePosition = m_LastMousePosition = Input::mousePosition();
  GameObject* toSelect = es->currentSelectedGameObject();
  // An existing selection is kept; the first-selected object is only the fallback.
  if (!toSelect) toSelect = es->firstSelectedGameObject();
  es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::Process() {
  EventSystem* es = eventSystem();
  if (!es || !es->isFocused()) return;
  const bool used = SendUpdateEventToSelectedObject();
  if (es->sendNavigationEvents() && !used) {
    if (!SendMoveEventToSelectedObject()) SendSubmitEventToSelectedObject();
  }
  if (Input::touchSupported()) {
    ProcessTouchEvents();
  } else if (Input::mousePresent()) {
    ProcessMouseEvent(0);
  }
}

void StandaloneInputModule::ProcessTouchEvents() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.type == TouchType::Indirect) continue;
    bool pressed = false, released = false;
    PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
    ProcessTouchPress(pointer, pressed, released);
    if (!released) {
      ProcessMove(pointer);
      ProcessDrag(pointer);
    } else {
      // Comes last, since pointer refers to the record being removed here.
      RemovePointerData(touch.fingerId);
    }
  }
}

void StandaloneInputModule::ProcessMouseEvent(int id) { ProcessMouseButtons(GetMousePointerEventData(id)); }

}  // namespace engine
