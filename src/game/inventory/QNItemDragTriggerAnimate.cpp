/*
 * Counts how many colliders named in the dragged item's Triggers the image overlaps, and plays an
 * animator state only when that count leaves zero or returns to it. Both contact callbacks use the
 * same name test, so without a row nothing is counted or played.
 */
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/inventory/QNItemDragTriggerBase.h"

namespace Zarn {

bool QNItemDragTriggerBase::IsTrigger(const engine::Collider2D& other) const {
  if (!m_BagItemVo || !m_BagItemVo->Triggers) return false;
  const std::vector<std::string>& names = *m_BagItemVo->Triggers;
  return std::find(names.begin(), names.end(), other.gameObject()->name()) != names.end();
}

engine::Animator* QNItemDragTriggerAnimate::animator() {
  if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
  return m_Animator.get();
}

void QNItemDragTriggerAnimate::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsTrigger(other)) return;
  // Reaching a second listed collider while still over the first takes the count from 1 to 2
  // without playing the enter state again; leaving one of them gives 1, and the exit state waits
  // for 0.
  if (m_Count == 0)
    if (engine::Animator* a = animator()) a->Play(EnterAnimateName);
  ++m_Count;
}

void QNItemDragTriggerAnimate::OnTriggerExit2D(engine::Collider2D& other) {
  // An exit without its enter (the row arrived after the contact began) changes nothing.
  if (!IsTrigger(other) || m_Count == 0) return;
  --m_Count;
  if (m_Count == 0)
    if (engine::Animator* a = animator()) a->Play(ExitAnimateName);
}

void QNItemDragTriggerAnimate::Describe(engine::FieldVisitor& v) {
  QNItemDragTriggerBase::Describe(v);
  v.Field("EnterAnimateName", EnterAnimateName);
  v.Field("ExitAnimateName", ExitAnimateName);
}

}  // namespace Zarn
