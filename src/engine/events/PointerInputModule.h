#pragma once
// PointerInputModule: the shared machinery of pointer-driven input modules.
//
// It keeps one PointerEventData per pointer id (touches by finger id, the mouse buttons as
// kMouseLeftId / kMouseRightId / kMouseMiddleId), refreshes a record from a touch or from the
// mouse (position, delta, the sorted raycast hit), and processes movement (enter and exit)
// and dragging (begin with the drag threshold, drag, and the pointer-up that a drag away
// from the press target implies). Deciding when presses and releases happen is left to the
// concrete module (StandaloneInputModule.h, or the game's own); the steps the concrete modules
// share (press, release, the mouse buttons, navigation with move repeat, submit and cancel)
// are protected helpers here, defined in PointerInputSteps.cpp.
//
// Press:   pointer down up the tree from the hit; the handler (or the click handler above the
//          hit) becomes the press target; clicks within kClickInterval on the same target
//          count up; the drag handler above the hit gets initialize-potential-drag.
// Release: pointer up to the press target; click when the release is over the same click
//          handler, else drop up the tree from the hit when dragging; end drag; a lifted
//          finger exits whatever it was over.
#include <array>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "engine/events/BaseInputModule.h"
#include "engine/platform/Input.h"

namespace engine {

enum class FramePressState { Pressed,
                             Released,
                             PressedAndReleased,
                             NotChanged };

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
  static constexpr float kClickInterval = 0.3f;  // seconds between presses that count up
  static constexpr float kMoveDeadZone = 0.6f;   // axis value below which no move is sent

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

  // --- steps shared by the concrete modules ---------------------------------------------
  // The press steps shared by touch and mouse; only touches update enter and exit here.
  void PressPointer(PointerEventData& pointerEvent, GameObject* currentOverGo, bool updateEnter);
  // The release steps shared by touch and mouse, up to clearing the drag target.
  void ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGo);
  void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released);
  void ProcessMousePress(MouseButtonEventData& data);
  // Press, move and drag of the three buttons (only the left one moves), then scroll.
  void ProcessMouseButtons(MouseState& mouse);

  // Remembers the mouse position of the last and of this frame (activation looks at moves).
  void TrackMousePosition();
  // Forced, or any navigation button or axis, mouse move, left press or touch this frame.
  bool HasInputToActivate() const;
  bool SendUpdateEventToSelectedObject();
  // Move events to the selection; a held direction repeats after m_RepeatDelay, then at
  // m_InputActionsPerSecond.
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  glm::vec2 GetRawMoveVector() const;

  std::map<int, PointerEventData> m_PointerData;

  // Navigation settings (each concrete module describes them under its own field names) and
  // the move repeat's state.
  std::string m_HorizontalAxis = "Horizontal";
  std::string m_VerticalAxis = "Vertical";
  std::string m_SubmitButton = "Submit";
  std::string m_CancelButton = "Cancel";
  float m_InputActionsPerSecond = 10.f;
  float m_RepeatDelay = 0.5f;
  bool m_ForceModuleActive = false;
  float m_PrevActionTime = 0.f;
  glm::vec2 m_LastMoveVector{0.f};
  int m_ConsecutiveMoveCount = 0;
  glm::vec2 m_LastMousePosition{0.f};
  glm::vec2 m_MousePosition{0.f};

private:
  static void CopyFromTo(const PointerEventData& from, PointerEventData& to);
  MouseState m_MouseState;
};

}  // namespace engine
