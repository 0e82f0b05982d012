#include "input/ZRInputModule.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Time.h"

namespace Zarn {

using engine::ExecuteEvents::Execute;
using engine::ExecuteEvents::ExecuteHierarchy;
using engine::ExecuteEvents::GetEventHandler;
using engine::GameObject;
using engine::Input;
using engine::PointerEventData;
using engine::Ref;

namespace {
bool Approximately(float a, float b) { return std::abs(a - b) < 1e-6f; }
}  // namespace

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
  return es && !es->isFocused() && ShouldIgnoreEventsOnNoFocus();
}

PointerEventData* ZRInputModule::GetCurPointerData(int fingerId) { return GetPointerData(fingerId, false); }

bool ZRInputModule::IsModuleSupported() {
  return m_ForceModuleActive || Input::mousePresent() || Input::touchSupported();
}

void ZRInputModule::UpdateModule() {
  if (Unfocused()) return;
  m_LastMousePosition = m_MousePosition;
  m_MousePosition = Input::mousePosition();
}

bool ZRInputModule::ShouldActivateModule() {
  if (!engine::PointerInputModule::ShouldActivateModule()) return false;
  if (m_ForceModuleActive) return true;
  if (Input::GetButtonDown(m_SubmitButton) || Input::GetButtonDown(m_CancelButton)) return true;
  if (!Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.f) || !Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.f))
    return true;
  const glm::vec2 d = m_MousePosition - m_LastMousePosition;
  if (d.x * d.x + d.y * d.y > 0.f) return true;
  if (Input::GetMouseButtonDown(0)) return true;
  return Input::touchCount() > 0;
}

void ZRInputModule::ActivateModule() {
  engine::EventSystem* es = eventSystem();
  if (!es || Unfocused()) return;
  engine::PointerInputModule::ActivateModule();
  m_MousePosition = m_LastMousePosition = Input::mousePosition();
  GameObject* toSelect = es->currentSelectedGameObject();
  if (!toSelect) toSelect = es->firstSelectedGameObject();
  es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void ZRInputModule::DeactivateModule() {
  engine::PointerInputModule::DeactivateModule();
  ClearSelection();
}

void ZRInputModule::Process() {
  if (m_Ban) return;
  engine::EventSystem* es = eventSystem();
  if (!es || Unfocused()) return;
  const bool used = SendUpdateEventToSelectedObject();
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

void ZRInputModule::Press(PointerEventData& pe, GameObject* currentOver, bool updateEnter) {
  // Handlers may destroy what they are sent to; re-read the object after every dispatch.
  Ref<GameObject> over(currentOver);
  pe.eligibleForClick = true;
  pe.delta = glm::vec2(0.f);
  pe.dragging = false;
  pe.useDragThreshold = true;
  pe.pressPosition = pe.position;
  pe.pointerPressRaycast = pe.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over.get(), pe);
  if (updateEnter && pe.pointerEnter.get() != over.get()) HandlePointerExitAndEnter(pe, over.get());

  GameObject* newPressed = ExecuteHierarchy(over.get(), pe, engine::ExecuteEvents::pointerDownHandler);
  if (!newPressed) newPressed = GetEventHandler<engine::IPointerClickHandler>(over.get());

  const float now = engine::Time::unscaledTime();
  if (newPressed && newPressed == pe.lastPress()) {
    pe.clickCount = now - pe.clickTime < kClickInterval ? pe.clickCount + 1 : 1;
    pe.clickTime = now;
  } else {
    pe.clickCount = 1;
  }
  pe.setPointerPress(newPressed);
  pe.rawPointerPress = over.get();
  pe.clickTime = now;

  pe.pointerDrag = GetEventHandler<engine::IDragHandler>(over.get());
  if (GameObject* drag = pe.pointerDrag.get()) Execute(drag, pe, engine::ExecuteEvents::initializePotentialDrag);
}

void ZRInputModule::Release(PointerEventData& pe, GameObject* currentOver) {
  Ref<GameObject> over(currentOver);
  Execute(pe.pointerPress(), pe, engine::ExecuteEvents::pointerUpHandler);
  GameObject* clickHandler = GetEventHandler<engine::IPointerClickHandler>(over.get());
  if (pe.pointerPress() && pe.pointerPress() == clickHandler && pe.eligibleForClick) {
    Execute(pe.pointerPress(), pe, engine::ExecuteEvents::pointerClickHandler);
  } else if (pe.pointerDrag && pe.dragging) {
    ExecuteHierarchy(over.get(), pe, engine::ExecuteEvents::dropHandler);
  }
  pe.eligibleForClick = false;
  pe.setPointerPress(nullptr);
  pe.rawPointerPress = nullptr;
  if (pe.pointerDrag && pe.dragging) Execute(pe.pointerDrag.get(), pe, engine::ExecuteEvents::endDragHandler);
  pe.dragging = false;
  pe.pointerDrag = nullptr;
}

void ZRInputModule::ProcessTouchPress(PointerEventData& pe, bool pressed, bool released) {
  Ref<GameObject> over(pe.pointerCurrentRaycast.object());
  if (pressed) Press(pe, over.get(), true);
  if (released) {
    Release(pe, over.get());
    // A lifted finger leaves whatever it was over.
    ExecuteHierarchy(pe.pointerEnter.get(), pe, engine::ExecuteEvents::pointerExitHandler);
    pe.hovered.clear();
    pe.pointerEnter = nullptr;
  }
}

void ZRInputModule::ProcessMouseEvent(int id) {
  engine::MouseState& mouse = GetMousePointerEventData(id);
  engine::MouseButtonEventData& left = mouse.GetButtonState(engine::InputButton::Left);
  m_CurrentFocusedGameObject = left.buttonData->pointerCurrentRaycast.gameObject;
  ProcessMousePress(left);
  ProcessMove(*left.buttonData);
  ProcessDrag(*left.buttonData);
  engine::MouseButtonEventData& right = mouse.GetButtonState(engine::InputButton::Right);
  ProcessMousePress(right);
  ProcessDrag(*right.buttonData);
  engine::MouseButtonEventData& middle = mouse.GetButtonState(engine::InputButton::Middle);
  ProcessMousePress(middle);
  ProcessDrag(*middle.buttonData);

  PointerEventData& l = *left.buttonData;
  if (!Approximately(l.scrollDelta.x * l.scrollDelta.x + l.scrollDelta.y * l.scrollDelta.y, 0.f)) {
    GameObject* scrollHandler = GetEventHandler<engine::IScrollHandler>(l.pointerCurrentRaycast.object());
    ExecuteHierarchy(scrollHandler, l, engine::ExecuteEvents::scrollHandler);
  }
}

void ZRInputModule::ProcessMousePress(engine::MouseButtonEventData& data) {
  PointerEventData& pe = *data.buttonData;
  Ref<GameObject> over(pe.pointerCurrentRaycast.object());
  if (data.PressedThisFrame()) Press(pe, over.get(), false);
  if (data.ReleasedThisFrame()) {
    Release(pe, over.get());
    // The pointer may have moved while pressed without enter and exit; catch up now.
    if (over.get() != pe.pointerEnter.get()) {
      HandlePointerExitAndEnter(pe, nullptr);
      HandlePointerExitAndEnter(pe, over.get());
    }
  }
}

bool ZRInputModule::SendUpdateEventToSelectedObject() {
  engine::EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  engine::BaseEventData& data = GetBaseEventData();
  Execute(selected, data, engine::ExecuteEvents::updateSelectedHandler);
  return data.used();
}

glm::vec2 ZRInputModule::GetRawMoveVector() const {
  glm::vec2 move(Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis));
  auto snap = [](float x) { return x < 0.f ? -1.f : (x > 0.f ? 1.f : 0.f); };
  if (Input::GetButtonDown(m_HorizontalAxis)) move.x = snap(move.x);
  if (Input::GetButtonDown(m_VerticalAxis)) move.y = snap(move.y);
  return move;
}

bool ZRInputModule::SendMoveEventToSelectedObject() {
  const float now = engine::Time::unscaledTime();
  const glm::vec2 move = GetRawMoveVector();
  if (Approximately(move.x, 0.f) && Approximately(move.y, 0.f)) {
    m_ConsecutiveMoveCount = 0;
    return false;
  }
  bool allow = Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis);
  const bool similar = move.x * m_LastMoveVector.x + move.y * m_LastMoveVector.y > 0.f;
  if (!allow) {
    // The first repeat of a held direction waits the repeat delay, later ones the rate.
    if (similar && m_ConsecutiveMoveCount == 1) allow = now > m_PrevActionTime + m_RepeatDelay;
    else allow = now > m_PrevActionTime + 1.f / m_InputActionsPerSecond;
  }
  if (!allow) return false;
  engine::AxisEventData& axis = GetAxisEventData(move.x, move.y, kMoveDeadZone);
  if (axis.moveDir == engine::MoveDirection::None) {
    m_ConsecutiveMoveCount = 0;
  } else {
    engine::EventSystem* es = eventSystem();
    Execute(es ? es->currentSelectedGameObject() : nullptr, axis, engine::ExecuteEvents::moveHandler);
    m_ConsecutiveMoveCount = similar ? m_ConsecutiveMoveCount + 1 : 1;
    m_PrevActionTime = now;
    m_LastMoveVector = move;
  }
  return axis.used();
}

bool ZRInputModule::SendSubmitEventToSelectedObject() {
  engine::EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  engine::BaseEventData& data = GetBaseEventData();
  Ref<GameObject> keep(selected);
  if (Input::GetButtonDown(m_SubmitButton)) Execute(keep.get(), data, engine::ExecuteEvents::submitHandler);
  if (Input::GetButtonDown(m_CancelButton)) Execute(keep.get(), data, engine::ExecuteEvents::cancelHandler);
  return data.used();
}

}  // namespace Zarn
