/*
 * Bodies of the small level actions. Params ties the content keys to the members, and OnEnter
 * reads their current values, does one piece of work and normally calls Finish. A missing machine,
 * object or event manager makes an action do nothing, yet it still finishes. A delayed destruction
 * is handed over to a routine on the director, so it needs nothing more from the action that asked
 * for it.
 */
#include "game/level/actions/QNLevelActions.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Routine.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "fsm/Fsm.h"
#include "fsm/StateMachine.h"
#include "game/config/QNEvent.h"
#include "game/level/QNHelpUtils.h"

namespace Zarn {

namespace {

// With no event manager the event is dropped silently, so callers need no check of their own.
void SendLevelEvent(std::string_view tag, const ZREventArgs& args) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

// Waits on the director's host, so the countdown survives the machine that started it.
engine::Routine DestroyAfter(engine::Ref<engine::GameObject> target, double seconds) {
  // The target may be destroyed by something else during the wait, so it is carried as a Ref and
  // looked up again afterwards instead of being kept as a raw pointer.
  co_await engine::WaitSeconds{seconds};
  if (engine::GameObject* go = target.get()) engine::Destroy(go);
}

}  // namespace

fsm::StateMachine* ParamMachine(const fsm::FsmAction& action, const fsm::FsmGameObject& param) {
  engine::Object* target = action.GetObject(param);
  // The component is tried first, since a parameter may name one machine exactly; a game object
  // falls back to its GetComponent lookup. A null target fails both casts and ends at the final
  // return.
  if (auto* machine = dynamic_cast<fsm::StateMachine*>(target)) return machine;
  if (auto* go = dynamic_cast<engine::GameObject*>(target)) return go->GetComponent<fsm::StateMachine>();
  return nullptr;
}

// --- QNInitState -------------------------------------------------------------------------------

void QNInitState::OnInit() { fsm().setRestartOnEnable(false); }

// --- QNFsmChangeState --------------------------------------------------------------------------

void QNFsmChangeState::Params(fsm::FsmParamVisitor& p) {
  p.Param("FsmComponent", FsmComponent, fsm::kParamRequired);
  p.Param("StateName", StateName, fsm::kParamRequired);
}

void QNFsmChangeState::OnEnter() {
  if (fsm::StateMachine* machine = ParamMachine(*this, FsmComponent))
    QNHelpUtils::ChangeFSMState(machine, Get(StateName));
  Finish();
}

// --- QNDestroySelf -----------------------------------------------------------------------------

void QNDestroySelf::Params(fsm::FsmParamVisitor& p) {
  p.Param("gameObject", gameObject, fsm::kParamRequired);
  p.Param("delay", delay);
}

void QNDestroySelf::OnEnter() {
  // Finishing first means that both early returns below also leave the action finished.
  Finish();
  engine::GameObject* target = GetGameObject(gameObject);
  if (!target) return;
  const float seconds = Get(delay);
  ZRDirector* director = ZRDirector::TrySP();
  // Without a director nothing could host the wait, so a delay of 2 then destroys the target right
  // away rather than never. Zero and negative delays take the same path.
  if (seconds <= 0.f || !director) {
    engine::Destroy(target);
    return;
  }
  director->StartRoutine(DestroyAfter(engine::Ref<engine::GameObject>(target), seconds));
}

// --- QNVector2Distance -------------------------------------------------------------------------

void QNVector2Distance::Params(fsm::FsmParamVisitor& p) {
  p.Param("oneVariable", oneVariable, fsm::kParamRequired);
  p.Param("towVariable", towVariable, fsm::kParamRequired);
  p.Param("storeDistance", storeDistance, fsm::kParamRequired);
  p.Param("everyFrame", everyFrame);
}

void QNVector2Distance::OnEnter() {
  Compute();
  // With everyFrame set the action stays running, and OnUpdate repeats Compute with fresh values.
  if (!everyFrame) Finish();
}

void QNVector2Distance::Compute() {
  const glm::vec3 a = Get(oneVariable);
  const glm::vec3 b = Get(towVariable);
  // Converting to vec2 drops z: (0, 0, 5) and (3, 4, -2) are 5 apart.
  Set(storeDistance, glm::distance(glm::vec2(a), glm::vec2(b)));
}

// --- QNAchievement -----------------------------------------------------------------------------

void QNAchievement::Params(fsm::FsmParamVisitor& p) { p.Param("AchievementID", AchievementID); }

void QNAchievement::OnEnter() {
  // Read once, so both events carry the same id even if a listener of the first changes the
  // variable behind it.
  const int id = Get(AchievementID);
  SendLevelEvent(QNEvent::Achievement, {id});
  SendLevelEvent(QNEvent::KDAchievement, {id});
  Finish();
}

// --- QNDeleteBagItem ---------------------------------------------------------------------------

void QNDeleteBagItem::Params(fsm::FsmParamVisitor& p) {
  p.Param("itemID", itemID, fsm::kParamRequired);
  p.Param("deleteAll", deleteAll);
}

void QNDeleteBagItem::OnEnter() {
  SendLevelEvent(QNEvent::DeleteItem, {Get(itemID), Get(deleteAll)});
  Finish();
}

}  // namespace Zarn
