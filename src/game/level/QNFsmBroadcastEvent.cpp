/*
 * Passes an event name on to the state machine held in m_FsmComponent; when that reference is
 * empty, the event is dropped with a warning that names it.
 */
#include "game/level/QNFsmBroadcastEvent.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "fsm/StateMachine.h"

namespace Zarn {

void QNFsmBroadcastEvent::SendEvent(const std::string& eventName) {
  if (fsm::StateMachine* machine = m_FsmComponent.get()) {
    machine->SendEvent(eventName);
    return;
  }
  engine::LogWarning("QNFsmBroadcastEvent: no state machine for \"" + eventName + "\"");
}

void QNFsmBroadcastEvent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_FsmComponent", m_FsmComponent);
}

}  // namespace Zarn
