#pragma once
// Generic actions on objects.
//
//   ActivateObject  {"gameObject": <object>, "activate": true, "resetOnExit": false}
//                   sets the object active or inactive (the own object by default) and
//                   finishes; resetOnExit sets it back the other way when the state is left
//   DestroyObject   {"gameObject": <object>, "delay": 0}
//                   destroys the object at the end of this frame's update passes, or after
//                   `delay` seconds while the state stays active; then finishes. A missing
//                   object only finishes.
#include "fsm/FsmAction.h"
#include "fsm/actions/EventActions.h"

namespace fsm {

class ActivateObject : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnExit() override;

private:
  FsmGameObject m_object = FsmObject::Owner();
  FsmBool m_activate = true;
  bool m_resetOnExit = false;
  engine::Ref<engine::GameObject> m_changed;
  bool m_setTo = false;
};

class DestroyObject : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override;

private:
  void Destroy();
  FsmGameObject m_object = FsmObject::Owner();
  FsmFloat m_delay = 0.f;
  Countdown m_left;
};

}  // namespace fsm
