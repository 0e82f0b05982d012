/*
 * Hands the authored scene name to the director when a bound click calls LoadScene; the error for
 * an empty name includes the object's name so the faulty link can be found.
 */
#include "game/screens/QNSceneLink.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/ZRDirector.h"

namespace Zarn {

void QNSceneLink::LoadScene() {
  if (m_SceneName.empty()) {
    engine::LogError("QNSceneLink on '" + gameObject()->name() + "': m_SceneName is empty");
    return;
  }
  ZRDirector::SP().LoadScene(m_SceneName);
}

void QNSceneLink::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_SceneName", m_SceneName);
}

}  // namespace Zarn
