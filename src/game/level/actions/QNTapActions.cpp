/*
 * Turns taps on the machine's own object into events. Entering the state calls Listen and then
 * Finish, but the subscription outlives Finish and ends in Unlisten, on leaving the state or on
 * destruction. Each tap in between runs OnTap, which reads its parameters at that moment.
 */
#include "game/level/actions/QNTapActions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "ui/widgets/ZREventTriggerListener.h"

namespace Zarn {

namespace {

void SendPickUp(int itemId) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(QNEvent::PickUpItem, {itemId});
}

}  // namespace

void QNTapListenAction::Listen() {
  // Drops an earlier subscription, so listening twice never doubles the taps. It must precede the
  // line that sets RaycasetValid, because it clears that flag.
  Unlisten();
  ZREventTriggerListener* listener = ZREventTriggerListener::Get(owner());
  if (!listener) {
    LogWarning("no object to listen to taps on");
    return;
  }
  m_EventListener = listener;
  listener->RaycasetValid = true;
  // The callback holds a bare this, which is why the destructor unsubscribes too.
  m_subscription = listener->OnClick.Add([this](engine::GameObject*, engine::PointerEventData&) { OnTap(); });
}

void QNTapListenAction::Unlisten() {
  // The listener may have gone with its object; then only the stored id is reset.
  if (ZREventTriggerListener* listener = m_EventListener.get()) {
    listener->RaycasetValid = false;
    if (m_subscription) listener->OnClick.Remove(m_subscription);
  }
  m_subscription = 0;
}

// --- QNClickEvent ------------------------------------------------------------------------------

void QNClickEvent::Params(fsm::FsmParamVisitor& p) {
  p.Param("EventTarget", EventTarget);
  p.Param("Event", Event, fsm::kParamEvent);
}

void QNClickEvent::OnEnter() {
  Listen();
  Finish();
}

void QNClickEvent::OnTap() {
  const std::string event = Get(Event);
  if (event.empty()) {
    LogWarning("tapped, but no event to send");
    return;
  }
  SendEvent(EventTarget, event);
}

// --- QNPickUpItem ------------------------------------------------------------------------------

void QNPickUpItem::Params(fsm::FsmParamVisitor& p) {
  p.Param("ItemID", ItemID);
  p.Param("IsExecute", IsExecute);
  p.Param("PickUpEvent", PickUpEvent, fsm::kParamEvent);
}

void QNPickUpItem::OnEnter() {
  if (Get(IsExecute))
    SendPickUp(Get(ItemID));
  else
    Listen();
  Finish();
}

void QNPickUpItem::OnTap() {
  // The item is reported before PickUpEvent, which may move the machine out of this state. An
  // empty PickUpEvent is allowed and logs nothing.
  SendPickUp(Get(ItemID));
  const std::string event = Get(PickUpEvent);
  if (!event.empty()) SendEvent(event);
}

}  // namespace Zarn
