#pragma once
// QNFsmController: a scene's registry of state machines, so that scripts without a reference
// to a machine can still switch it. SP is the controller whose object woke last; it reads
// null once that object is gone.
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fsm {
class StateMachine;
}

namespace Zarn {

class QNFsmController : public engine::Component {
public:
  static QNFsmController* SP() { return s_sp.get(); }
  // Forgets the instance (tests and process reset).
  static void ResetSP() { s_sp = nullptr; }

  void AddFsm(fsm::StateMachine* fsmComponent);
  void RemoveFsm(fsm::StateMachine* fsmComponent);  // unknown: nothing happens
  // Switches a registered machine to the state now; unknown machines are ignored.
  void ChangeFSMState(fsm::StateMachine* fsmComponent, std::string_view stateName);

  bool Contains(const fsm::StateMachine* fsmComponent) const;
  std::size_t Count() const { return m_Maps.size(); }

  void Awake() override;
  void OnDestroy() override;

private:
  // By the component's address; the Ref tells a live machine from a stale address.
  std::unordered_map<const fsm::StateMachine*, engine::Ref<fsm::StateMachine>> m_Maps;

  static inline engine::Ref<QNFsmController> s_sp;
};

}  // namespace Zarn
