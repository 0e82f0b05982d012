#pragma once
// Looping scrollers for backgrounds that pass by: each frame the object moves by a fixed
// step (not scaled by the frame time) and, past its limit, jumps back by a whole number of
// lengths so a row of copies seems endless.
//
// GKLV14 moves by -speed along its own x while its world x is below `sdz`; at or past `sdz`
// it jumps back by sdz * num and tells its optional state machine "re". With a negative
// speed it travels towards +x.
//   {"type": "GKLV14", "speed": -0.05, "num": 2, "sdz": 10.8, "FSM": {"ref": 3, "component": "StateMachine"}}
//
// GKtrainWindow moves by -speed along its own x while its world x is above -width (the world
// width of its sprite) and then jumps forward by width * num. No events.
//   {"type": "GKtrainWindow", "speed": 0.06, "num": 2}
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}
namespace fsm {
class StateMachine;
}

namespace Zarn {

class GKLV14 : public engine::Component {
public:
  engine::Ref<engine::SpriteRenderer> pic;
  float speed = 0.f;
  int num = 0;
  float sdz = 0.f;
  engine::Ref<fsm::StateMachine> FSM;  // optional

  void Start() override;
  void Update() override;
  void Describe(engine::FieldVisitor& v) override;
};

class GKtrainWindow : public engine::Component {
public:
  engine::Ref<engine::SpriteRenderer> pic;
  float speed = 0.f;
  int num = 0;

  void Start() override;
  void Update() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
