#pragma once
// Generic action that calls a bindable method of a component (TypeRegistry.h), the way a
// button click or an animation event does.
//
//   CallMethod  {"target": {"ref": 4, "component": "ShceduleTime"}, "method": "StartShcedule",
//                "everyFrame": false}
//               calls the method once on entering the state and finishes, or, with
//               everyFrame, on entering and then every frame while the state is active
//               (a typewriter's print step). A target that is gone, or a method the target's
//               type does not bind, is a warning in the machine's log and the action finishes.
#include "fsm/FsmAction.h"

namespace fsm {

class CallMethod : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override;

private:
  bool Call();
  FsmGameObject m_target;
  FsmString m_method;
  bool m_everyFrame = false;
};

}  // namespace fsm
