/*
 * Polls the mouse and the touches every frame and has the director load the configured scene on a
 * new press.
 */
#include "frame/LaunchSceneTapLink.h"

#include "engine/core/Fields.h"
#include "engine/platform/Input.h"
#include "frame/ZRDirector.h"

namespace Zarn {

void LaunchSceneTapLink::Update() {
  if (m_Scene.empty() || !ZRDirector::TrySP()) return;
  bool tapped = engine::Input::GetMouseButtonDown(0);
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Began) tapped = true;
  // Several touches beginning in one frame still cause a single load.
  if (tapped) ZRDirector::SP().LoadScene(m_Scene);
}

void LaunchSceneTapLink::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_Scene", m_Scene);
}

}  // namespace Zarn
