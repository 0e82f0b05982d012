/*
 * Turns a press into a limited horizontal drag. The press records its pointer and position, and
 * Update then applies the movement since the previous frame until release. Limits are measured in
 * world x from the position stored by Start. Reaching the right one clears active, which nothing
 * here sets again.
 */
#include "game/levelscripts/GKDropObject.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/events/EventData.h"
#include "engine/platform/Input.h"
#include "fsm/StateMachine.h"
#include "game/levelscripts/LevelScriptUtils.h"

namespace Zarn {

void GKDropObject::Start() { first = transform()->position().x; }

void GKDropObject::OnPointerDown(engine::PointerEventData& eventData) {
  down = true;
  // Remembered so that another finger on the screen does not steer the drag.
  m_pointerId = eventData.pointerId;
  mouseVec = glm::vec3(eventData.position, 0.f);
}

void GKDropObject::OnPointerUp(engine::PointerEventData&) { down = false; }

glm::vec3 GKDropObject::PointerPosition() const {
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == m_pointerId) return glm::vec3(touch.position, 0.f);
  return glm::vec3(engine::Input::mousePosition(), 0.f);
}

void GKDropObject::Update() {
  if (!down || !active) return;
  engine::Transform* t = transform();
  // Checked before moving, so the event follows on a later pressed frame than the step that got
  // there. With first 1 and MaxDistance 3 it fires from x = 4, and any overshoot is kept.
  if (t->position().x - first >= MaxDistance) {
    active = false;
    if (fsm::StateMachine* machine = fsm.get())
      machine->SendEvent("event");
    else
      engine::LogWarning("GKDropObject on \"" + gameObject()->name() + "\": no state machine to tell \"event\"");
    return;
  }
  const glm::vec3 pointer = PointerPosition();
  // A MoveScale of 0 would throw the object to infinity; it is taken as 1.
  const float scale = MoveScale != 0.f ? MoveScale : 1.f;
  // With MoveScale 50, a pointer movement of 25 pixels shifts the object by 0.5.
  TranslateInOwnAxes(*t, glm::vec3((pointer.x - mouseVec.x) / scale, 0.f, 0.f));
  // Stored even when the clamp below cancels the step, so moving back to the right takes effect
  // immediately.
  mouseVec = pointer;
  glm::vec3 p = t->position();
  // With first 1 and MinDistance 0.2, x goes no lower than 0.8.
  if (first - p.x >= MinDistance) {
    p.x = first - MinDistance;
    t->setPosition(p);
  }
}

void GKDropObject::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("MaxDistance", MaxDistance);
  v.Field("MinDistance", MinDistance);
  v.Field("MoveScale", MoveScale);
  v.Field("fsm", fsm);
}

}  // namespace Zarn
