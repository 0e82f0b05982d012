/*
 * Calls a method by name through the engine's PersistentCall, reading target and name anew each
 * time, so a changed value counts from the next call.
 */
#include "fsm/actions/MethodActions.h"

#include "engine/core/PersistentCall.h"

namespace fsm {

void CallMethod::Params(FsmParamVisitor& p) {
  p.Param("target", m_target, kParamRequired);
  p.Param("method", m_method, kParamRequired);
  p.Param("everyFrame", m_everyFrame);
}

void CallMethod::OnEnter() {
  // Only a successful call with everyFrame set leaves the action running for OnUpdate.
  if (!Call() || !m_everyFrame) Finish();
}

void CallMethod::OnUpdate() {
  if (!Call()) Finish();
}

bool CallMethod::Call() {
  engine::Object* target = GetObject(m_target);
  const std::string method = Get(m_method);
  if (!target) {
    LogWarning("no target for \"" + method + "\"");
    return false;
  }
  engine::PersistentCall call{engine::Ref<engine::Object>(target), method, {}};
  if (!call.Invoke()) {
    LogWarning("\"" + method + "\" could not be called");
    return false;
  }
  return true;
}

}  // namespace fsm
