#pragma once
// A bird that drops things on the people below: the player taps the bird (birdClickShit), the
// dropping falls (birdShit, gone when it reaches the floor), a head that catches one tells its
// state machine (head_getShit), and a girl dodges aside, the second and every later time with
// her state machine told (shit_girl). Droppings carry the tag "Player"; the floor "floor".
//
// Content:
//   {"type": "birdClickShit", "ShitTemplate": "Levels/s10/Dropping"}   (needs a collider)
//   {"type": "birdShit"}                                               (a trigger collider)
//   {"type": "head_getShit", "fsm": {"ref": 5, "component": "StateMachine"}, "eventName": "HIT"}
//   {"type": "shit_girl", "fsm": {"ref": 6, "component": "StateMachine"}, "eventname": "MISS"}
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/EventInterfaces.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Template.h"

namespace fsm {
class StateMachine;
}

namespace Zarn {

// Destroys its own object once it touches anything tagged "floor". The engine's physics is
// two-dimensional, so both a trigger contact and a collision count.
class birdShit : public engine::Component {
public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
};

// A tap drops one copy of the template at the bird, at most one a second.
class birdClickShit : public engine::Component, public engine::IPointerClickHandler {
public:
  engine::AssetRef<engine::Template> ShitTemplate;
  float timee = 0.f;  // game time of the last drop; 0 before the first

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Describe(engine::FieldVisitor& v) override;
};

// A "Player" entering its trigger sends the event and is destroyed.
class head_getShit : public engine::Component {
public:
  engine::Ref<fsm::StateMachine> fsm;
  std::string eventName;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Describe(engine::FieldVisitor& v) override;
};

// Dodges one world unit on each "Player" contact, first to the left, then to alternate sides;
// from the second contact on it sends the event.
class shit_girl : public engine::Component {
public:
  bool isleft = false;
  int times = 0;
  engine::Ref<fsm::StateMachine> fsm;
  std::string eventname;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
