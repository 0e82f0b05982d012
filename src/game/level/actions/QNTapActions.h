#pragma once
// The level machines' tap actions. Both finish on entry but keep listening to taps on the
// machine's own object until their state is left:
//
//   QNClickEvent {"EventTarget": "self", "Event": "OPEN"}
//       every tap sends Event to EventTarget
//   QNPickUpItem {"ItemID": 1001, "IsExecute": false, "PickUpEvent": "PICKED"}
//       every tap sends "PickUpItem" [ItemID] (the bag queues it), then PickUpEvent to the own
//       machine; with IsExecute the item is picked up on entry, no tap is awaited and
//       PickUpEvent is never sent
//
// While listening, the object's ZREventTriggerListener (added when missing) lets the 2D
// raycaster hit it; on leaving, the listener lets taps through to what lies behind.
#include <cstdint>

#include "engine/core/Ref.h"
#include "fsm/FsmAction.h"

namespace Zarn {

class ZREventTriggerListener;

// The shared tap subscription: held from Listen until Unlisten.
class QNTapListenAction : public fsm::FsmAction {
public:
  void OnExit() override { Unlisten(); }
  ~QNTapListenAction() override { Unlisten(); }

protected:
  virtual void OnTap() = 0;
  void Listen();
  void Unlisten();

  engine::Ref<ZREventTriggerListener> m_EventListener;

private:
  std::uint64_t m_subscription = 0;
};

class QNClickEvent : public QNTapListenAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmEventTarget EventTarget;
  fsm::FsmString Event;

protected:
  void OnTap() override;
};

class QNPickUpItem : public QNTapListenAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmInt ItemID = 0;
  fsm::FsmBool IsExecute = false;
  fsm::FsmString PickUpEvent;

protected:
  void OnTap() override;
};

}  // namespace Zarn
