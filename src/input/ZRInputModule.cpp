/*
 * Runs the per-frame input pass. UpdateModule tracks the mouse, while Process sends navigation
 * events first and pointer events second, from touches if the device supports them and otherwise
 * from the mouse. Activation carries over or picks a selection, and deactivation clears it. The
 * focus test in Unfocused guards tracking, activation and processing alike.
 */
#include "input/ZRInputModule.h"

#include "engine/core/Fields.h"
#include "engine/events/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace Zarn {

using engine::GameObject;
using engine::Input;
using engine::PointerEventData;

void ZRInputModule::Describe(engine::FieldVisitor& v) {
  engine::PointerInputModule::Describe(v);
  v.Field("m_HorizontalAxis", m_HorizontalAxis);
  v.Field("m_VerticalAxis", m_VerticalAxis);
  v.Field("m_SubmitButton", m_SubmitButton);
  v.Field("m_CancelButton", m_CancelButton);
  v.Field("m_InputActionsPerSecond", m_InputActionsPerSecond);
  v.Field("m_RepeatDelay", m_RepeatDelay);
  v.Field("m_ForceModuleActive", m_ForceModuleActive);
}

bool ZRInputModule::ShouldIgnoreEventsOnNoFocus() const {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Windows:
    case engine::RuntimePlatform::Linux:
    case engine::RuntimePlatform::MacOS:
      return true;
    default:
      return false;
  }
}

bool ZRInputModule::Unfocused() const {
  engine::EventSystem* es = eventSystem();
  // Without an event system the answer is false, so callers that need one test for null
  // themselves.
  return es && !es->isFocused() && ShouldIgnoreEventsOnNoFocus();
}

PointerEventData* ZRInputModule::GetCurPointerData(int fingerId) { return GetPointerData(fingerId, false); }

bool ZRInputModule::IsModuleSupported() {
  return m_ForceModuleActive || Input::mousePresent() || Input::touchSupported();
}

void ZRInputModule::UpdateModule() {
  if (Unfocused()) return;
  TrackMousePosition();
}

bool ZRInputModule::ShouldActivateModule() {
  return engine::PointerInputModule::ShouldActivateModule() && HasInputToActivate();
}

void ZRInputModule::ActivateModule() {
  engine::EventSystem* es = eventSystem();
  // Returning here also skips the base activation, so neither the mouse positions nor the
  // selection are touched.
  if (!es || Unfocused()) return;
  engine::PointerInputModule::ActivateModule();
  // Both positions start equal, so pointer travel from before the activation does not count as
  // movement.
  m_MousePosition = m_LastMousePosition = Input::mousePosition();
  GameObject* toSelect = es->currentSelectedGameObject();
  // An existing selection wins; the event system's first object is only the fallback.
  if (!toSelect) toSelect = es->firstSelectedGameObject();
  es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void ZRInputModule::DeactivateModule() {
  engine::PointerInputModule::DeactivateModule();
  ClearSelection();
}

void ZRInputModule::Process() {
  // UpdateModule does not look at the ban, so mouse tracking goes on while it is set.
  if (m_Ban) return;
  engine::EventSystem* es = eventSystem();
  if (!es || Unfocused()) return;
  const bool used = SendUpdateEventToSelectedObject();
  // One event per pass is meant to win: if the selected object used the update event, navigation
  // is skipped, and submit or cancel is tried only when no move was sent.
  if (es->sendNavigationEvents() && !used) {
    if (!SendMoveEventToSelectedObject()) SendSubmitEventToSelectedObject();
  }
  if (Input::touchSupported()) {
    ProcessTouchEvents();
    // The first frame without a finger forgets every record, lifted ones included.
    if (Input::touchCount() == 0 && !m_PointerData.empty()) m_PointerData.clear();
  } else if (Input::mousePresent()) {
    ProcessMouseEvent(0);
  }
}

void ZRInputModule::ProcessTouchEvents() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const engine::Touch touch = Input::GetTouch(i);
    // Skipped touches still count in touchCount, so the clearing of records in Process waits for
    // them to end too.
    if (touch.type == engine::TouchType::Indirect) continue;
    bool pressed = false, released = false;
    PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
    ProcessTouchPress(pointer, pressed, released);
    // A lifted finger keeps its record for the rest of the frame (GetCurPointerData).
    if (!released) {
      ProcessMove(pointer);
      ProcessDrag(pointer);
    }
  }
}

void ZRInputModule::ProcessMouseEvent(int id) {
  engine::MouseState& mouse = GetMousePointerEventData(id);
  // Stored before the buttons are processed, so a click handler that asks GameObjectFocused gets
  // this pass's object. The touch path never writes it.
  m_CurrentFocusedGameObject = mouse.GetButtonState(engine::InputButton::Left).buttonData->pointerCurrentRaycast.gameObject;
  ProcessMouseButtons(mouse);
}

}  // namespace Zarn
