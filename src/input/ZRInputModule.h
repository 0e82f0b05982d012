#pragma once
// ZRInputModule: the game's pointer input module, on the director's persistent host object.
//
// It turns touches (or, on a device without touch support, the mouse) into pointer events and
// the navigation axes and buttons into move, submit and cancel events for the selection. The
// toolkit's PointerInputModule supplies the per-pointer records, the casts, move and drag; this
// module decides when they run and adds:
//   - a global ban (Ban): while set, Process does nothing at all, so no record changes and no
//     pointer, navigation or scroll event is sent;
//   - touch takes over on a touch-capable device: the mouse path never runs there, a lifted
//     finger's record stays (with the hit found at release) until the first frame in which no
//     finger is down, and then every record is dropped, so each new touch starts fresh;
//   - GetCurPointerData(fingerId): the live record of a finger, never created by asking; the
//     drag-and-drop frame reads it later in the frame of release;
//   - scene objects are reached through the filtered ZR2DRaycaster on the main camera.
//
// Unfocused rule: on the desktop platforms (ShouldIgnoreEventsOnNoFocus) the module ignores
// input while the application has no focus.
#include <string>

#include <glm/vec2.hpp>

#include "engine/events/PointerInputModule.h"

namespace Zarn {

class ZRInputModule : public engine::PointerInputModule {
public:
  // --- the base module's operations ------------------------------------------------------
  void Process() override;
  bool ShouldActivateModule() override;
  void DeactivateModule() override;
  void ActivateModule() override;
  void UpdateModule() override;
  bool IsModuleSupported() override;
  bool ForceAutoSelect() override { return false; }

  // --- own operations --------------------------------------------------------------------
  // True on Windows, Linux and macOS: input without the focus is ignored there.
  bool ShouldIgnoreEventsOnNoFocus() const;
  // The existing record of a finger (pointer id), or null; never creates one.
  engine::PointerEventData* GetCurPointerData(int fingerId);
  // The object under the left mouse button, refreshed on every mouse pass.
  engine::GameObject* GameObjectFocused() const { return m_CurrentFocusedGameObject.get(); }

  // --- properties ------------------------------------------------------------------------
  int inputMode() const { return 0; }  // always the mouse mode
  bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
  void setAllowActivationOnMobileDevice(bool on) { m_ForceModuleActive = on; }
  bool forceModuleActive() const { return m_ForceModuleActive; }
  void setForceModuleActive(bool on) { m_ForceModuleActive = on; }
  float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
  void setInputActionsPerSecond(float v) { m_InputActionsPerSecond = v; }
  float repeatDelay() const { return m_RepeatDelay; }
  void setRepeatDelay(float v) { m_RepeatDelay = v; }
  const std::string& horizontalAxis() const { return m_HorizontalAxis; }
  void setHorizontalAxis(std::string name) { m_HorizontalAxis = std::move(name); }
  const std::string& verticalAxis() const { return m_VerticalAxis; }
  void setVerticalAxis(std::string name) { m_VerticalAxis = std::move(name); }
  const std::string& submitButton() const { return m_SubmitButton; }
  void setSubmitButton(std::string name) { m_SubmitButton = std::move(name); }
  const std::string& cancelButton() const { return m_CancelButton; }
  void setCancelButton(std::string name) { m_CancelButton = std::move(name); }
  bool Ban() const { return m_Ban; }
  void SetBan(bool on) { m_Ban = on; }

  void Describe(engine::FieldVisitor& v) override;

protected:
  void ProcessTouchEvents();
  void ProcessMouseEvent(int id = 0);

private:
  // The step is skipped: no focus, and this platform ignores input without it.
  bool Unfocused() const;

  engine::Ref<engine::GameObject> m_CurrentFocusedGameObject;
  bool m_Ban = false;
};

}  // namespace Zarn
