#pragma once
// GKDropObject: an object the player pushes to the right with a finger. While pressed it
// follows the pointer's horizontal movement (screen pixels divided by MoveScale give world
// units), never more than MinDistance left of where it started. Once it has travelled
// MaxDistance to the right its state machine hears "event", and it never moves again.
// Released early, it stays where it stands; the next press continues from there.
//
// Content (the object needs a collider for the press):
//   {"type": "GKDropObject", "MaxDistance": 3, "MinDistance": 0.2, "MoveScale": 50,
//    "fsm": {"ref": 4, "component": "StateMachine"}}
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/EventInterfaces.h"

namespace fsm {
class StateMachine;
}

namespace Zarn {

class GKDropObject : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  float MaxDistance = 0.f;
  float MinDistance = 0.f;
  float MoveScale = 1.f;
  bool down = false;
  bool active = true;
  glm::vec3 mouseVec{0.f};  // pointer position (screen pixels) last seen
  float first = 0.f;        // world x at the start
  engine::Ref<fsm::StateMachine> fsm;

  void Start() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void Describe(engine::FieldVisitor& v) override;

private:
  // Where the pressing pointer is now: its touch while it lasts, else the mouse.
  glm::vec3 PointerPosition() const;
  int m_pointerId = -1;
};

}  // namespace Zarn
