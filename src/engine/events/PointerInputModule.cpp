/*
 * Keeps the pointer records up to date and turns them into enter, exit and drag events. Fetching a
 * record for a touch or the mouse moves it and casts through the event system; ProcessMove and
 * ProcessDrag then act on what that record holds. The records live in a std::map, so references to
 * them stay valid while other ids are added, until their own id is erased or ClearSelection
 * empties the map.
 */
#include "engine/events/PointerInputModule.h"

#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"

namespace engine {

bool MouseState::AnyPressesThisFrame() const {
  for (const auto& b : buttons)
    if (b.PressedThisFrame()) return true;
  return false;
}

bool MouseState::AnyReleasesThisFrame() const {
  for (const auto& b : buttons)
    if (b.ReleasedThisFrame()) return true;
  return false;
}

PointerEventData* PointerInputModule::GetPointerData(int id, bool create, bool* created) {
  if (created) *created = false;
  auto it = m_PointerData.find(id);
  if (it != m_PointerData.end()) return &it->second;
  if (!create) return nullptr;
  // The new record has no earlier position, which is why callers are told through `created` and
  // set one before computing a delta.
  PointerEventData& data = m_PointerData.emplace(id, PointerEventData(eventSystem())).first->second;
  data.pointerId = id;
  if (created) *created = true;
  return &data;
}

void PointerInputModule::RemovePointerData(int id) { m_PointerData.erase(id); }

PointerEventData* PointerInputModule::GetLastPointerEventData(int id) { return GetPointerData(id, false); }

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released) {
  bool created = false;
  PointerEventData& data = *GetPointerData(input.fingerId, true, &created);
  data.Reset();
  // A new record counts as a press even if the touch is first seen in a later phase than Began.
  pressed = created || input.phase == TouchPhase::Began;
  released = input.phase == TouchPhase::Canceled || input.phase == TouchPhase::Ended;
  if (created) data.position = input.position;
  // Must run before the position is overwritten: going from (100,200) to (104,197) gives (4,-3). A
  // press gets zero, since a reused finger id may still hold the place of its previous touch.
  data.delta = pressed ? glm::vec2(0.f) : input.position - data.position;
  data.position = input.position;
  data.button = InputButton::Left;
  if (input.phase == TouchPhase::Canceled) {
    // Without a hit, the release of a cancelled touch finds no object under the finger.
    data.pointerCurrentRaycast.Clear();
  } else if (EventSystem* es = eventSystem()) {
    es->RaycastAll(data, m_RaycastResultCache);
    data.pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache.clear();
  }
  return data;
}

// Press and drag state is not copied, so each mouse button keeps its own press target while
// sharing the hit.
void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to) {
  to.position = from.position;
  to.delta = from.delta;
  to.scrollDelta = from.scrollDelta;
  to.pointerCurrentRaycast = from.pointerCurrentRaycast;
  to.pointerEnter = from.pointerEnter;
}

namespace {
FramePressState StateForMouseButton(int button) {
  const bool pressed = Input::GetMouseButtonDown(button);
  const bool released = Input::GetMouseButtonUp(button);
  // A quick click can go down and up within one frame, so both must be tested before either alone.
  if (pressed && released) return FramePressState::PressedAndReleased;
  if (pressed) return FramePressState::Pressed;
  if (released) return FramePressState::Released;
  return FramePressState::NotChanged;
}
}  // namespace

MouseState& PointerInputModule::GetMousePointerEventData(int /*id*/) {
  bool created = false;
  PointerEventData& left = *GetPointerData(kMouseLeftId, true, &created);
  left.Reset();
  const glm::vec2 pos = Input::mousePosition();
  // Makes the first delta zero instead of a jump from the default position.
  if (created) left.position = pos;
  left.delta = pos - left.position;
  left.position = pos;
  left.scrollDelta = Input::mouseScrollDelta();
  left.button = InputButton::Left;
  if (EventSystem* es = eventSystem()) {
    es->RaycastAll(left, m_RaycastResultCache);
    left.pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache.clear();
  }
  // The right and middle buttons take over the left record's hit, so one cast serves all three.
  PointerEventData& right = *GetPointerData(kMouseRightId, true);
  right.Reset();
  CopyFromTo(left, right);
  right.button = InputButton::Right;
  PointerEventData& middle = *GetPointerData(kMouseMiddleId, true);
  middle.Reset();
  CopyFromTo(left, middle);
  middle.button = InputButton::Middle;

  // The state holds pointers into the record map, so it must not be used after those records are
  // removed.
  m_MouseState.SetButtonState(InputButton::Left, StateForMouseButton(0), &left);
  m_MouseState.SetButtonState(InputButton::Right, StateForMouseButton(1), &right);
  m_MouseState.SetButtonState(InputButton::Middle, StateForMouseButton(2), &middle);
  return m_MouseState;
}

bool PointerInputModule::ShouldStartDrag(glm::vec2 pressPos, glm::vec2 currentPos, float threshold,
                                         bool useDragThreshold) {
  if (!useDragThreshold) return true;
  const glm::vec2 d = pressPos - currentPos;
  // Comparing squares avoids a square root. With a threshold of 10, a move of (6,8) gives 36 + 64
  // = 100 and just starts the drag.
  return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
  HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.object());
}

void PointerInputModule::ProcessDrag(PointerEventData& pointerEvent) {
  if (!pointerEvent.IsPointerMoving() || !pointerEvent.pointerDrag) return;
  EventSystem* es = eventSystem();
  // Without an event system the threshold is 0, so the first movement starts the drag.
  const float threshold = es ? float(es->pixelDragThreshold()) : 0.f;
  if (!pointerEvent.dragging &&
      ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position, threshold, pointerEvent.useDragThreshold)) {
    ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::beginDragHandler);
    // Set after the call, so begin-drag handlers still see dragging as false. The first drag event
    // follows in the same pass.
    pointerEvent.dragging = true;
  }
  if (!pointerEvent.dragging) return;
  // Dragging away from a press target that is not the drag handler ends that press.
  if (pointerEvent.pointerPress() != pointerEvent.pointerDrag.get()) {
    // A press on a button inside a draggable list ends here once the list drags, and clearing
    // eligibleForClick withdraws the click. On later passes the press target is null and Execute
    // does nothing.
    ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler);
    pointerEvent.eligibleForClick = false;
    pointerEvent.setPointerPress(nullptr);
    pointerEvent.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent, ExecuteEvents::dragHandler);
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) {
  PointerEventData* last = GetLastPointerEventData(pointerId);
  // Answers from the record's last update without a new cast; an unknown id gives false.
  return last && last->pointerEnter;
}

void PointerInputModule::ClearSelection() {
  BaseEventData& base = GetBaseEventData();
  // The exits need the records' hover state, so they are sent before the map is cleared.
  for (auto& [id, pointer] : m_PointerData) HandlePointerExitAndEnter(pointer, nullptr);
  m_PointerData.clear();
  if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, &base);
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
  EventSystem* es = eventSystem();
  if (!es) return;
  // Compares the select handler above the hit, not the hit itself: pressing a label inside the
  // selected button resolves to that button and keeps the selection. A hit with no select handler
  // gives null, which clears an existing selection.
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &pointerEvent);
}

}  // namespace engine
