/*
 * Entering the state finds or adds the drop component on the target object, opens it to pointer
 * rays and subscribes to its drop list. The action then finishes at once, while the subscription
 * stays until exit or destruction. A delivered drop first writes the item id to the named machine,
 * if there is a name, then sets IsDelete on the shared drag record and sends the event last.
 */
#include "game/inventory/QNItemDrop.h"

#include "engine/core/GameObject.h"
#include "fsm/StateMachine.h"
#include "game/inventory/QNItemDragDataObject.h"
#include "game/inventory/QNItemDropComponent.h"

namespace Zarn {

// The subscribed callback captures this, so it must be off the component's list before the action
// is gone.
QNItemDrop::~QNItemDrop() { forget(); }

void QNItemDrop::Params(fsm::FsmParamVisitor& p) {
  p.Param("gameObject", gameObject, fsm::kParamRequired);
  p.Param("fsmName", fsmName);
  p.Param("variableName", variableName);
  p.Param("isDeleteItem", isDeleteItem);
  p.Param("Event", Event, fsm::kParamEvent);
}

void QNItemDrop::OnEnter() {
  go = GetGameObject(gameObject);
  if (engine::GameObject* target = go.get()) {
    auto* drop = target->GetComponent<QNItemDropComponent>();
    if (!drop) drop = target->AddComponent<QNItemDropComponent>();
    drop->RaycasetValid = true;
    forget();  // a state entered again without its exit subscribes once
    m_ItemDropComponent = drop;
    m_subscription = drop->OnDropHandle.Add([this](const DragDataInfo& info) { onDrop(info); });
  }
  Finish();
}

void QNItemDrop::OnExit() {
  if (QNItemDropComponent* drop = m_ItemDropComponent.get()) drop->RaycasetValid = false;
  forget();
}

void QNItemDrop::forget() {
  // Clearing both fields makes a second call do nothing, as when the destructor follows OnExit.
  if (QNItemDropComponent* drop = m_ItemDropComponent.get()) drop->OnDropHandle.Remove(m_subscription);
  m_ItemDropComponent = nullptr;
  m_subscription = 0;
}

void QNItemDrop::onDrop(const DragDataInfo& dragDataInfo) {
  QNItemDragDataObject* data = QNItemDragDataObject::From(dragDataInfo);
  if (!data) return;
  const std::string name = fsmName.IsSet() ? Get(fsmName) : std::string();
  if (!name.empty()) {
    engine::GameObject* target = go.get();
    // The machine is looked up again when the object or the name differs from the last drop, or
    // when the cached reference is empty.
    if (go != goLastFrame || name != fsmNameLastFrame || !fsm) {
      fsm = target ? fsm::StateMachine::Find(*target, name) : nullptr;
      goLastFrame = go;
      fsmNameLastFrame = name;
    }
    fsm::StateMachine* machine = fsm.get();
    if (!machine) {
      LogWarning("Could not find FSM: " + name);
      return;
    }
    const std::string variable = Get(variableName);
    fsm::FsmVariable* v = machine->fsm().variables().Find(variable);
    if (v && v->As<int>())
      v->value = data->Vo.ID;
    else
      LogWarning("Could not find variable: " + variable);
  }
  data->IsDelete = Get(isDeleteItem);
  const std::string event = Get(Event);
  if (!event.empty()) SendEvent(event);
}

}  // namespace Zarn
