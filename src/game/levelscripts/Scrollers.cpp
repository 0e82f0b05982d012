/*
 * Moves an object along its own x axis every frame until its world x passes a limit, then shifts
 * it back by whole lengths. The jump is relative to the current position, so the overshoot is kept
 * and copies in a row hold their spacing.
 */
#include "game/levelscripts/Scrollers.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "fsm/StateMachine.h"
#include "game/levelscripts/LevelScriptUtils.h"

namespace Zarn {

void GKLV14::Start() { pic = GetComponent<engine::SpriteRenderer>(); }

void GKLV14::Update() {
  engine::Transform* t = transform();
  glm::vec3 p = t->position();
  if (p.x < sdz) {
    TranslateInOwnAxes(*t, glm::vec3(-speed, 0.f, 0.f));
    return;
  }
  // With sdz 10.8 and num 2, an object at 10.83 lands on -10.77. A num of 0 would leave it at the
  // limit, sending "re" every frame.
  p.x -= sdz * float(num);
  t->setPosition(p);
  if (fsm::StateMachine* machine = FSM.get()) machine->SendEvent("re");
}

void GKLV14::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("speed", speed);
  v.Field("num", num);
  v.Field("sdz", sdz);
  v.Field("FSM", FSM);
}

void GKtrainWindow::Start() {
  pic = GetComponent<engine::SpriteRenderer>();
  if (!pic) engine::LogWarning("GKtrainWindow on \"" + gameObject()->name() + "\": no sprite to measure");
}

void GKtrainWindow::Update() {
  glm::vec2 min{0.f}, max{0.f};
  engine::SpriteRenderer* renderer = pic.get();
  // Without a sprite there is no width to wrap by; the window stands still rather than run
  // off for ever.
  if (!renderer || !renderer->GetWorldBounds(min, max)) return;
  // Measured anew each frame, so a change of the sprite or its scale moves the limit too. At width
  // 5 and num 2, an x of -5.02 becomes 4.98.
  const float width = max.x - min.x;
  engine::Transform* t = transform();
  glm::vec3 p = t->position();
  if (p.x > -width) {
    TranslateInOwnAxes(*t, glm::vec3(-speed, 0.f, 0.f));
    return;
  }
  p.x += width * float(num);
  t->setPosition(p);
}

void GKtrainWindow::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("speed", speed);
  v.Field("num", num);
}

}  // namespace Zarn
