#pragma once
// PointerInputModule: the shared machinery of pointer-driven input modules.
//
// It keeps one PointerEventData per pointer id (touches by finger id, the mouse buttons as
// kMouseLeftId / kMouseRightId / kMouseMiddleId), refreshes a record from a touch or from the
// mouse (position, delta, the sorted raycast hit), and processes movement (enter and exit)
// and dragging (begin with the drag threshold, drag, and the pointer-up that a drag away
// from the press target implies). Deciding when presses and releases happen is left to the
// concrete module (StandaloneInputModule.h, or the game's own).
#include <array>
#include <map>

#include "engine/events/BaseInputModule.h"
#include "engine/platform/Input.h"

namespace engine {

enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

struct MouseButtonEventData {
  FramePressState buttonState = FramePressState::NotChanged;
  PointerEventData* buttonData = nullptr;
  bool PressedThisFrame() const {
    return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
  }
  bool ReleasedThisFrame() const {
    return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
  }
};

struct MouseState {
  std::array<MouseButtonEventData, 3> buttons{};  // by InputButton
  MouseButtonEventData& GetButtonState(InputButton b) { return buttons[std::size_t(b)]; }
  void SetButtonState(InputButton b, FramePressState state, PointerEventData* data) {
    buttons[std::size_t(b)] = MouseButtonEventData{state, data};
  }
  bool AnyPressesThisFrame() const;
  bool AnyReleasesThisFrame() const;
};

class PointerInputModule : public BaseInputModule {
public:
  static constexpr int kMouseLeftId = -1;
  static constexpr int kMouseRightId = -2;
  static constexpr int kMouseMiddleId = -3;

  bool IsPointerOverGameObject(int pointerId) override;

protected:
  // The record of a pointer id; `created` tells whether it was made now. With create false
  // an absent id answers null.
  PointerEventData* GetPointerData(int id, bool create, bool* created = nullptr);
  void RemovePointerData(int id);
  // Refreshes the touch's record: position, delta, the current hit (none for a cancelled
  // touch). `pressed`: the record is new or the touch began; `released`: it ended or was
  // cancelled.
  PointerEventData& GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released);
  // Refreshes the three mouse button records from the mouse; they share position and hit.
  MouseState& GetMousePointerEventData(int id = 0);
  PointerEventData* GetLastPointerEventData(int id);

  static bool ShouldStartDrag(glm::vec2 pressPos, glm::vec2 currentPos, float threshold, bool useDragThreshold);
  // Enter and exit for the pointer's current hit.
  virtual void ProcessMove(PointerEventData& pointerEvent);
  // Drag start (past the threshold), the implied pointer-up, and drag.
  virtual void ProcessDrag(PointerEventData& pointerEvent);

  // Exits every pointer from what it is over, forgets all records and the selection.
  void ClearSelection();
  // Deselects when the press lands on something that is not the current selection.
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);

  std::map<int, PointerEventData> m_PointerData;

private:
  static void CopyFromTo(const PointerEventData& from, PointerEventData& to);
  MouseState m_MouseState;
};

}  // namespace engine
