#pragma once
// Small behaviours of single levels.
//
// smokeController: smoke that thickens on its own particle system. Every 0.1 s the particles'
// start lifetime grows by 0.015 s up to 6 s, and every second the particle limit by 2 up to
// 100.
//   {"type": "smokeController"} beside a ParticleSystem
//
// HideObjectScript: hides its object when it starts (a prop that a state machine shows later
// but that must be awake first).
//   {"type": "HideObjectScript"}
//
// ShceduleTime: a one-shot alarm for its own state machine: StartShcedule sends it eventName
// `delay` seconds of game time later (paused game time does not count); PauseShcedule and
// ResumeShcedule hold and continue the count. The level calls the three by bindings or by
// the CallMethod action.
//   {"type": "ShceduleTime", "eventName": "RING", "delay": 20}
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}
namespace fsm {
class StateMachine;
}

namespace Zarn {

class smokeController : public engine::Component {
public:
  static constexpr float kMaxLifetime = 6.f;
  static constexpr int kMaxParticles = 100;

  engine::Ref<engine::ParticleSystem> particle;
  float js = 0.f;   // game time of the last lifetime step
  float js2 = 0.f;  // game time of the last particle-limit step

  void Start() override;
  void Update() override;
};

class HideObjectScript : public engine::Component {
public:
  void Start() override;
};

class ShceduleTime : public engine::Component {
public:
  engine::Ref<fsm::StateMachine> fsm;
  std::string eventName;
  float delay = 20.f;

  void Start() override;
  void StartShcedule();
  void PauseShcedule();
  void ResumeShcedule();
  void Handler(float dlt);

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
