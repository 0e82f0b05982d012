/*
 * Switches objects active or inactive, or destroys them at once or after a countdown in scaled
 * game time.
 */
#include "fsm/actions/ObjectActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "fsm/actions/EventActions.h"

namespace fsm {

void ActivateObject::Params(FsmParamVisitor& p) {
  p.Param("gameObject", m_object);
  p.Param("activate", m_activate);
  p.Param("resetOnExit", m_resetOnExit);
}

void ActivateObject::OnEnter() {
  Finish();
  engine::GameObject* go = GetGameObject(m_object);
  if (!go) {
    LogWarning("no object to activate");
    return;
  }
  // Kept for OnExit, so a parameter that changes while the state is active does not alter what is
  // undone.
  m_setTo = Get(m_activate);
  m_changed = go;
  go->SetActive(m_setTo);
}

void ActivateObject::OnExit() {
  // Sets the opposite of what was set, not what was found: an object already active before entry
  // ends up inactive.
  if (m_resetOnExit && m_changed) m_changed->SetActive(!m_setTo);
  m_changed = nullptr;
}

void DestroyObject::Params(FsmParamVisitor& p) {
  p.Param("gameObject", m_object);
  p.Param("delay", m_delay);
}

void DestroyObject::OnEnter() {
  m_left.Start(Get(m_delay));
  if (m_left.Done()) Destroy();
}

void DestroyObject::OnUpdate() {
  if (m_left.Tick(false)) Destroy();
}

void DestroyObject::Destroy() {
  Finish();
  // Deferred: the machine running this action may live on the object being destroyed.
  if (engine::GameObject* go = GetGameObject(m_object)) engine::Destroy(go);
}

}  // namespace fsm
