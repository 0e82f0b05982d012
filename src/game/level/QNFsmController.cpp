/*
 * Tracks state machines in a map keyed by address, with a Ref beside each key. AddFsm fills it,
 * and Contains and ChangeFSMState accept an entry when its Ref still yields the address asked for.
 */
#include "game/level/QNFsmController.h"

#include "engine/core/ResetRegistry.h"
#include "fsm/StateMachine.h"

namespace Zarn {

void QNFsmController::Awake() {
  m_Maps.clear();
  m_Maps.reserve(64);
  // A function-local static is initialised once, so controllers waking later do not register the
  // reset again.
  static const bool reset = engine::RegisterReset("Zarn::QNFsmController", engine::ResetStage::Game, &ResetSP);
  (void)reset;
  s_sp = this;
}

void QNFsmController::OnDestroy() {
  // Another controller may have woken since; it must stay the instance when this older one goes.
  if (s_sp.get() == this) s_sp = nullptr;
  m_Maps.clear();
}

void QNFsmController::AddFsm(fsm::StateMachine* fsmComponent) {
  if (fsmComponent) m_Maps[fsmComponent] = fsmComponent;
}

void QNFsmController::RemoveFsm(fsm::StateMachine* fsmComponent) { m_Maps.erase(fsmComponent); }

bool QNFsmController::Contains(const fsm::StateMachine* fsmComponent) const {
  auto it = m_Maps.find(fsmComponent);
  return it != m_Maps.end() && it->second.get() == fsmComponent;
}

void QNFsmController::ChangeFSMState(fsm::StateMachine* fsmComponent, std::string_view stateName) {
  auto it = m_Maps.find(fsmComponent);
  if (it == m_Maps.end()) return;
  // A machine destroyed since it was added (and perhaps another at its address) is forgotten.
  fsm::StateMachine* machine = it->second.get();
  if (machine != fsmComponent) {
    m_Maps.erase(it);
    return;
  }
  machine->SetState(stateName);
}

}  // namespace Zarn
