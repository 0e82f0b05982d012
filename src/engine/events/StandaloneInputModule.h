#pragma once
// StandaloneInputModule: the stock input module for touch, mouse and keyboard navigation.
//
// Touch devices (Input::touchSupported) are driven by their touches only; otherwise the mouse
// drives the three mouse-button pointers. Navigation comes from the named axes and buttons:
// move events to the selected object with a repeat delay, submit and cancel. Press and release
// are PointerInputModule's shared steps; a lifted finger's record is forgotten at once.
#include <string>

#include "engine/events/PointerInputModule.h"

namespace engine {

class StandaloneInputModule : public PointerInputModule {
public:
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
  void ProcessMouseEvent(int id = 0);
};

}  // namespace engine
