#pragma once
// StandaloneInputModule: the stock input module for touch, mouse and keyboard navigation.
//
// Touch devices (Input::touchSupported) are driven by their touches only; otherwise the mouse
// drives the three mouse-button pointers. Navigation comes from the named axes and buttons:
// move events to the selected object with a repeat delay, submit and cancel.
//
// Press:   pointer down up the tree from the hit; the handler (or the click handler above the
//          hit) becomes the press target; clicks within 0.3 s on the same target count up;
//          the drag handler above the hit gets initialize-potential-drag.
// Release: pointer up to the press target; click when the release is over the same click
//          handler, else drop up the tree from the hit when dragging; end drag; a lifted
//          finger exits whatever it was over (its record is forgotten).
#include <string>

#include "engine/events/PointerInputModule.h"

namespace engine {

class StandaloneInputModule : public PointerInputModule {
public:
  static constexpr float kClickInterval = 0.3f;  // seconds between presses of a double click

  void Process() override;
  bool ShouldActivateModule() override;
  void ActivateModule() override;
  void DeactivateModule() override;
  void UpdateModule() override;
  bool IsModuleSupported() override;

  const std::string& horizontalAxis() const { return m_HorizontalAxis; }
  void setHorizontalAxis(std::string a) { m_HorizontalAxis = std::move(a); }
  const std::string& verticalAxis() const { return m_VerticalAxis; }
  void setVerticalAxis(std::string a) { m_VerticalAxis = std::move(a); }
  const std::string& submitButton() const { return m_SubmitButton; }
  const std::string& cancelButton() const { return m_CancelButton; }
  float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
  void setInputActionsPerSecond(float v) { m_InputActionsPerSecond = v; }
  float repeatDelay() const { return m_RepeatDelay; }
  void setRepeatDelay(float v) { m_RepeatDelay = v; }
  bool forceModuleActive() const { return m_ForceModuleActive; }
  void setForceModuleActive(bool on) { m_ForceModuleActive = on; }

  void Describe(FieldVisitor& v) override;

protected:
  void ProcessTouchEvents();
  void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released);
  void ProcessMouseEvent(int id = 0);
  void ProcessMousePress(MouseButtonEventData& data);
  // The press steps shared by touch and mouse; only touches update enter and exit here.
  void PressPointer(PointerEventData& pointerEvent, GameObject* currentOverGo, bool updateEnter);
  // The release steps shared by touch and mouse, up to clearing the drag target.
  void ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGo);

  bool SendUpdateEventToSelectedObject();
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  glm::vec2 GetRawMoveVector() const;

  float m_PrevActionTime = 0.f;
  glm::vec2 m_LastMoveVector{0.f};
  int m_ConsecutiveMoveCount = 0;
  glm::vec2 m_LastMousePosition{0.f};
  glm::vec2 m_MousePosition{0.f};
  std::string m_HorizontalAxis = "Horizontal";
  std::string m_VerticalAxis = "Vertical";
  std::string m_SubmitButton = "Submit";
  std::string m_CancelButton = "Cancel";
  float m_InputActionsPerSecond = 10.f;
  float m_RepeatDelay = 0.5f;
  bool m_ForceModuleActive = false;
};

}  // namespace engine
