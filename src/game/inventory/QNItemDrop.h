#pragma once
// QNItemDrop (state-machine action, category "Quillon"): while its state is active, the
// object `gameObject` is a drop target for bag items whose UseTarget names it. An accepted
// drop writes the item's id into the integer variable `variableName` of the machine `fsmName`
// on that object (when fsmName is set), decides whether the dragged unit is consumed
// (`isDeleteItem`) and sends `Event` to the action's own machine. Leaving the state makes the
// object transparent to pointer rays again.
//
//   {"action": "QNItemDrop", "gameObject": {"find": "Door"}, "fsmName": "Door",
//    "variableName": "usedItem", "isDeleteItem": true, "Event": "KEY_USED"}
//
// A missing machine is warned about ("Could not find FSM: <name>") and the drop then does
// nothing: no variable, no event, the unit goes back to the bag. A missing variable is warned
// about ("Could not find variable: <name>") and the event still fires.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "fsm/FsmAction.h"
#include "game/inventory/DragDataInfo.h"

namespace engine {
class GameObject;
}
namespace fsm {
class StateMachine;
}

namespace Zarn {

class QNItemDropComponent;

class QNItemDrop : public fsm::FsmAction {
public:
  ~QNItemDrop() override;

  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnExit() override;

private:
  void onDrop(const DragDataInfo& dragDataInfo);
  void forget();

  fsm::FsmGameObject gameObject;
  fsm::FsmString fsmName;
  fsm::FsmString variableName;
  fsm::FsmBool isDeleteItem = true;
  fsm::FsmString Event;

  engine::Ref<QNItemDropComponent> m_ItemDropComponent;
  std::uint64_t m_subscription = 0;
  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::GameObject> goLastFrame;
  std::string fsmNameLastFrame;
  engine::Ref<fsm::StateMachine> fsm;
};

}  // namespace Zarn
