#pragma once
// BaseInputModule: turns device input into events for the event system on the same object.
// A module added to an object without an EventSystem adds one (in Awake: a derived module that
// overrides Awake, OnEnable or OnDisable calls the base version first).
//
// The event system calls, each frame: UpdateModule on every module, then ShouldActivateModule
// and IsModuleSupported to pick the active one (ActivateModule / DeactivateModule on change),
// then Process on the active module.
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventData.h"

namespace engine {

class EventSystem;

class BaseInputModule : public Component {
public:
  virtual void Process() = 0;
  virtual bool IsModuleSupported() { return true; }
  virtual bool ShouldActivateModule() { return isActiveAndEnabled(); }
  virtual void DeactivateModule() {}
  virtual void ActivateModule() {}
  virtual void UpdateModule() {}
  virtual bool IsPointerOverGameObject(int /*pointerId*/) { return false; }
  // Whether the module picks a selection by itself on activation.
  virtual bool ForceAutoSelect() { return false; }

  EventSystem* eventSystem() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The first hit with an object, or an empty result.
  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
  // The main direction of a move vector; None inside the dead zone.
  static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
  // The nearest object that is both an ancestor of (or equal to) a and of b.
  static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
  // Sends exit to what the pointer leaves and enter to what it newly enters, up to (not
  // including) the common root of the old and new enter targets, and keeps `hovered` up to
  // date. A null target exits everything the pointer was over.
  void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);

  // Shared records, reset before each use.
  AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
  BaseEventData& GetBaseEventData();

  std::vector<RaycastResult> m_RaycastResultCache;

private:
  AxisEventData m_AxisEventData;
  BaseEventData m_BaseEventData;
  Ref<EventSystem> m_eventSystem;
};

}  // namespace engine
