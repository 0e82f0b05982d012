#pragma once
// QNFsmBroadcastEvent: lets UI events and animation events of a level reach one state machine.
// Content binds their persistent calls to its method "SendEvent" with the event's name.
//
// Content: {"type": "QNFsmBroadcastEvent", "m_FsmComponent": {"ref": 3, "component": "StateMachine"}}
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fsm {
class StateMachine;
}

namespace Zarn {

class QNFsmBroadcastEvent : public engine::Component {
public:
  engine::Ref<fsm::StateMachine> m_FsmComponent;

  // Sends the event to the machine; a machine that is gone (or unset) logs a warning.
  void SendEvent(const std::string& eventName);

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
