#pragma once
// One-time introductions of a level.
//
// GKLevel1Guide: on its start, the first time ever on this save (progress flag IsGuide2),
// sets the flag (saved) and tells its state machine "first".
//   {"type": "GKLevel1Guide", "fsm": {"ref": 4, "component": "StateMachine"}}
//
// GKLevel1Hand: a pointing hand that shows a gesture for ever: from 0.5 units left of and
// below the scene object named "Content" it waits 1 s, glides in 2 s to where the hand was
// placed, waits 2 s, and starts over from the start point.
//   {"type": "GKLevel1Hand"}
//
// GKTestRestart: on its start, tells its state machine "notReplay" unless the current level
// is being replayed, so the machine plays its introduction only on a first play. With isName
// set, nothing is sent on English or Korean devices either (for introductions that play on a
// pun of the other languages).
//   {"type": "GKTestRestart", "fsm": {"ref": 4, "component": "StateMachine"}, "isName": false}
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tween/Tween.h"

namespace fsm {
class StateMachine;
}

namespace Zarn {

class GKLevel1Guide : public engine::Component {
public:
  engine::Ref<fsm::StateMachine> fsm;

  void Start() override;
  void Describe(engine::FieldVisitor& v) override;
};

class GKLevel1Hand : public engine::Component {
public:
  static constexpr float kWait = 1.f;
  static constexpr float kGlide = 2.f;
  static constexpr float kRest = 2.f;

  void Start() override;
  void OnDestroy() override;

  glm::vec3 startPoint() const { return m_start; }
  glm::vec3 endPoint() const { return m_end; }

private:
  glm::vec3 m_start{0.f};
  glm::vec3 m_end{0.f};
  tween::Sequence m_loop;
};

class GKTestRestart : public engine::Component {
public:
  engine::Ref<fsm::StateMachine> fsm;
  bool isName = false;

  void Start() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
