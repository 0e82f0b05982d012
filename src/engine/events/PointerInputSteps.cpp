// The steps that the concrete pointer input modules share: press and release of a pointer,
// the mouse buttons, and navigation of the selection (update-selected, move with repeat,
// submit and cancel).
#include <cmath>

#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/PointerInputModule.h"
#include "engine/platform/Time.h"

namespace engine {
namespace {
// The tolerance is absolute: a reading of 0.0000005 counts as equal to zero, while 0.001 does not.
bool Approximately(float a, float b) { return std::abs(a - b) < 1e-6f; }
}  // namespace

// Runs the down half of a click and leaves its results in pe: the pressed object, the click count
// and the drag target. ReleasePointer later decides from these records whether the gesture ended
// as a click or a drop.
void PointerInputModule::PressPointer(PointerEventData& pe, GameObject* currentOver, bool updateEnter) {
  // Handlers may destroy what they are sent to; re-read the object after every dispatch.
  Ref<GameObject> over(currentOver);
  pe.eligibleForClick = true;
  pe.delta = glm::vec2(0.f);
  pe.dragging = false;
  pe.useDragThreshold = true;
  pe.pressPosition = pe.position;
  pe.pointerPressRaycast = pe.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over.get(), pe);
  // Touches enter what they press; the mouse has entered it already by moving there.
  if (updateEnter && pe.pointerEnter.get() != over.get()) HandlePointerExitAndEnter(pe, over.get());

  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(over.get(), pe, ExecuteEvents::pointerDownHandler);
  // When nothing takes the down event, the click handler stands in as the pressed object, so an
  // object that handles only clicks can still be clicked.
  if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());

  const float now = Time::unscaledTime();
  // A second press on the same object within kClickInterval raises the count from 1 to 2. A later
  // press, or one on another object or on nothing, starts again at 1.
  if (newPressed && newPressed == pe.lastPress()) {
    pe.clickCount = now - pe.clickTime < kClickInterval ? pe.clickCount + 1 : 1;
    pe.clickTime = now;
  } else {
    pe.clickCount = 1;
  }
  pe.setPointerPress(newPressed);
  pe.rawPointerPress = over.get();
  // Stamped whichever branch ran, because a first press must also start the interval that the next
  // one is measured against.
  pe.clickTime = now;

  // Looked up apart from the pressed object, so one object can take the press while another takes
  // the drag.
  pe.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
  if (GameObject* drag = pe.pointerDrag.get())
    ExecuteEvents::Execute(drag, pe, ExecuteEvents::initializePotentialDrag);
}

// Ends the gesture in a fixed order: up, then click or drop, then end of drag. pe is cleared in
// stages between them, so what a handler can read from it depends on its place in that order.
void PointerInputModule::ReleasePointer(PointerEventData& pe, GameObject* currentOver) {
  Ref<GameObject> over(currentOver);
  ExecuteEvents::Execute(pe.pointerPress(), pe, ExecuteEvents::pointerUpHandler);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
  // A click needs the handler now under the pointer to be the pressed object: pressing A and
  // releasing over B clicks neither. pointerPress() is read again because the up handler may have
  // destroyed the object.
  if (pe.pointerPress() && pe.pointerPress() == clickHandler && pe.eligibleForClick) {
    ExecuteEvents::Execute(pe.pointerPress(), pe, ExecuteEvents::pointerClickHandler);
  } else if (pe.pointerDrag && pe.dragging) {
    ExecuteEvents::ExecuteHierarchy(over.get(), pe, ExecuteEvents::dropHandler);
  }
  pe.eligibleForClick = false;
  pe.setPointerPress(nullptr);
  pe.rawPointerPress = nullptr;
  // The drag fields are cleared only after this call, since both the test and the target come from
  // them. A drop has already been delivered by now.
  if (pe.pointerDrag && pe.dragging) ExecuteEvents::Execute(pe.pointerDrag.get(), pe, ExecuteEvents::endDragHandler);
  pe.dragging = false;
  pe.pointerDrag = nullptr;
}

// A touch may carry both flags in one call; press then runs before release, so a quick tap still
// makes a whole click.
void PointerInputModule::ProcessTouchPress(PointerEventData& pe, bool pressed, bool released) {
  Ref<GameObject> over(pe.pointerCurrentRaycast.object());
  if (pressed) PressPointer(pe, over.get(), true);
  if (released) {
    ReleasePointer(pe, over.get());
    // A lifted finger leaves whatever it was over.
    ExecuteEvents::ExecuteHierarchy(pe.pointerEnter.get(), pe, ExecuteEvents::pointerExitHandler);
    // Cleared only after the exit event, which is addressed through pointerEnter.
    pe.hovered.clear();
    pe.pointerEnter = nullptr;
  }
}

void PointerInputModule::ProcessMousePress(MouseButtonEventData& data) {
  PointerEventData& pe = *data.buttonData;
  Ref<GameObject> over(pe.pointerCurrentRaycast.object());
  if (data.PressedThisFrame()) PressPointer(pe, over.get(), false);
  if (data.ReleasedThisFrame()) {
    ReleasePointer(pe, over.get());
    // The pointer may have moved while pressed without enter and exit; catch up now.
    if (over.get() != pe.pointerEnter.get()) {
      // Goes through null first, so that the new object is entered from nothing rather than from
      // the old one.
      HandlePointerExitAndEnter(pe, nullptr);
      HandlePointerExitAndEnter(pe, over.get());
    }
  }
}

void PointerInputModule::ProcessMouseButtons(MouseState& mouse) {
  MouseButtonEventData& left = mouse.GetButtonState(InputButton::Left);
  ProcessMousePress(left);
  // Only the left button's data drives movement; the three buttons share one cursor, which should
  // be moved once per pass.
  ProcessMove(*left.buttonData);
  ProcessDrag(*left.buttonData);
  MouseButtonEventData& right = mouse.GetButtonState(InputButton::Right);
  ProcessMousePress(right);
  ProcessDrag(*right.buttonData);
  MouseButtonEventData& middle = mouse.GetButtonState(InputButton::Middle);
  ProcessMousePress(middle);
  ProcessDrag(*middle.buttonData);

  PointerEventData& l = *left.buttonData;
  // Compares the squared length: a scroll of 0.0005 gives 0.00000025 and is ignored, one of 0.1
  // gives 0.01 and is sent.
  if (!Approximately(l.scrollDelta.x * l.scrollDelta.x + l.scrollDelta.y * l.scrollDelta.y, 0.f)) {
    GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(l.pointerCurrentRaycast.object());
    ExecuteEvents::ExecuteHierarchy(scrollHandler, l, ExecuteEvents::scrollHandler);
  }
}

// Meant to run once per frame. A second call with the mouse at rest would make both positions
// equal and hide the movement from HasInputToActivate.
void PointerInputModule::TrackMousePosition() {
  m_LastMousePosition = m_MousePosition;
  m_MousePosition = Input::mousePosition();
}

bool PointerInputModule::HasInputToActivate() const {
  if (m_ForceModuleActive) return true;
  if (Input::GetButtonDown(m_SubmitButton) || Input::GetButtonDown(m_CancelButton)) return true;
  if (!Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.f) || !Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.f))
    return true;
  // No tolerance here, unlike the axes: a move from (100, 100) to (101, 100) gives 1 and is
  // enough.
  const glm::vec2 d = m_MousePosition - m_LastMousePosition;
  if (d.x * d.x + d.y * d.y > 0.f) return true;
  if (Input::GetMouseButtonDown(0)) return true;
  return Input::touchCount() > 0;
}

bool PointerInputModule::SendUpdateEventToSelectedObject() {
  EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData& data = GetBaseEventData();
  ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler);
  // A used event tells the caller that the selected object consumed this frame's input, for
  // example to hold back navigation.
  return data.used();
}

glm::vec2 PointerInputModule::GetRawMoveVector() const {
  glm::vec2 move(Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis));
  // On the frame an axis button goes down, a reading of 0.2 becomes 1 and -0.2 becomes -1, so a
  // smoothed axis still gives a full step. Held axes keep their raw value.
  auto snap = [](float x) { return x < 0.f ? -1.f : (x > 0.f ? 1.f : 0.f); };
  if (Input::GetButtonDown(m_HorizontalAxis)) move.x = snap(move.x);
  if (Input::GetButtonDown(m_VerticalAxis)) move.y = snap(move.y);
  return move;
}

bool PointerInputModule::SendMoveEventToSelectedObject() {
  const float now = Time::unscaledTime();
  const glm::vec2 move = GetRawMoveVector();
  if (Approximately(move.x, 0.f) && Approximately(move.y, 0.f)) {
    m_ConsecutiveMoveCount = 0;
    return false;
  }
  // A fresh press skips the timing below. With a delay of 0.5 s and 10 actions per second, a held
  // direction moves at once, then just after 0.5, 0.6 and 0.7 s.
  bool allow = Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis);
  // The dot product is positive for directions less than 90 degrees apart: after (1, 0), (1, 1)
  // counts as similar, but (0, 1) gives 0 and restarts the count at 1.
  const bool similar = move.x * m_LastMoveVector.x + move.y * m_LastMoveVector.y > 0.f;
  if (!allow) {
    // The first repeat of a held direction waits the repeat delay, later ones the rate.
    if (similar && m_ConsecutiveMoveCount == 1)
      allow = now > m_PrevActionTime + m_RepeatDelay;
    else
      allow = now > m_PrevActionTime + 1.f / m_InputActionsPerSecond;
  }
  if (!allow) return false;
  AxisEventData& axis = GetAxisEventData(move.x, move.y, kMoveDeadZone);
  if (axis.moveDir == MoveDirection::None) {
    // Nothing was sent, so the time and direction of the last real move stay as they were.
    m_ConsecutiveMoveCount = 0;
  } else {
    EventSystem* es = eventSystem();
    ExecuteEvents::Execute(es ? es->currentSelectedGameObject() : nullptr, axis, ExecuteEvents::moveHandler);
    m_ConsecutiveMoveCount = similar ? m_ConsecutiveMoveCount + 1 : 1;
    m_PrevActionTime = now;
    m_LastMoveVector = move;
  }
  return axis.used();
}

bool PointerInputModule::SendSubmitEventToSelectedObject() {
  EventSystem* es = eventSystem();
  GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData& data = GetBaseEventData();
  Ref<GameObject> keep(selected);
  if (Input::GetButtonDown(m_SubmitButton)) ExecuteEvents::Execute(keep.get(), data, ExecuteEvents::submitHandler);
  // Not an else: both buttons may go down in one frame. The reference is read again because the
  // submit handler may have destroyed the object.
  if (Input::GetButtonDown(m_CancelButton)) ExecuteEvents::Execute(keep.get(), data, ExecuteEvents::cancelHandler);
  return data.used();
}

}  // namespace engine
