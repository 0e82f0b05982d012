#pragma once
// The level state machines' animator actions (editor category "QuillonAnimator").
//
//   QNAnimatorPlay          {"gameObject": <object>, "stateName": "Open", "layer": 0,
//                            "normalizedTime": 0.5, "everyFrame": false}
//                           enables the object's animator if it was frozen and plays the
//                           state (keeping the current time when normalizedTime is unset);
//                           with everyFrame it plays it again every frame while the state is
//                           active, otherwise it finishes at once
//   QNAnimatorStop          {"gameObject": <object>, "stateName": "Open", "layer": 0,
//                            "normalizedTime": 0.5}
//                           applies the state's pose at normalizedTime (0 when unset) now and
//                           disables the animator, leaving the object frozen; finishes
//   QNAnimatorStopStart     as QNAnimatorStop on the state's first frame
//   QNAnimatorEventToState  {"FsmComponent": <state machine>, "StateName": "Open",
//                            "listenerEvent": "OPEN", "eatEvents": false}
//                           while its state is active, the event listenerEvent switches the
//                           other machine to StateName; eatEvents keeps the event from this
//                           state's transitions. Never finishes.
// An unset layer means any layer (-1).
#include "engine/core/Ref.h"
#include "fsm/FsmAction.h"

namespace engine {
class Animator;
}
namespace fsm {
class StateMachine;
}

namespace Zarn {

class QNAnimatorPlay : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override;

private:
  void Play(engine::Animator& animator) const;

  fsm::FsmGameObject gameObject;
  fsm::FsmString stateName;
  fsm::FsmInt layer;
  fsm::FsmFloat normalizedTime;
  bool everyFrame = false;
  engine::Ref<engine::Animator> _animator;
};

class QNAnimatorStop : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

protected:
  // Plays the state at `time`, applies its pose and disables the animator.
  void Freeze(float time);

  fsm::FsmGameObject gameObject;
  fsm::FsmString stateName;
  fsm::FsmInt layer;
  fsm::FsmFloat normalizedTime;
  engine::Ref<engine::Animator> _animator;
};

class QNAnimatorStopStart : public QNAnimatorStop {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;
};

class QNAnimatorEventToState : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  bool OnEvent(std::string_view event) override;

private:
  fsm::StateMachine* TargetMachine() const;

  fsm::FsmGameObject FsmComponent;
  fsm::FsmString StateName;
  fsm::FsmString listenerEvent;
  bool eatEvents = false;
};

}  // namespace Zarn
