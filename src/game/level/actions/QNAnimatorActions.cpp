/*
 * Lets level state machines play or freeze an object's animator, and lets an event in one machine
 * switch another. The play and stop actions resolve their animator on entry and finish at once if
 * there is none. Freezing disables the animator, and QNAnimatorPlay enables it again, so the two
 * work as a pair.
 */
#include "game/level/actions/QNAnimatorActions.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "fsm/StateMachine.h"
#include "game/level/QNHelpUtils.h"

namespace Zarn {

namespace {

// The animator of the object a parameter names; null (with a warning when the object exists
// but has none) otherwise.
engine::Animator* ResolveAnimator(const fsm::FsmAction& action, const fsm::FsmGameObject& p) {
  engine::GameObject* go = action.GetGameObject(p);
  if (!go) return nullptr;
  auto* animator = go->GetComponent<engine::Animator>();
  if (!animator) action.LogWarning("\"" + go->name() + "\" has no animator");
  return animator;
}

// Zero is a real layer, so being unset is tested through IsSet and not by value.
int LayerOf(const fsm::FsmAction& action, const fsm::FsmInt& layer) {
  return layer.IsSet() ? action.Get(layer) : -1;
}

}  // namespace

void QNAnimatorPlay::Params(fsm::FsmParamVisitor& p) {
  p.Param("gameObject", gameObject, fsm::kParamRequired);
  p.Param("stateName", stateName);
  p.Param("layer", layer);
  p.Param("normalizedTime", normalizedTime);
  p.Param("everyFrame", everyFrame);
}

void QNAnimatorPlay::Play(engine::Animator& animator) const {
  // An unset time passes kKeepTime and not 0, since 0 would restart the state.
  animator.Play(Get(stateName), LayerOf(*this, layer),
                normalizedTime.IsSet() ? Get(normalizedTime) : engine::Animator::kKeepTime);
}

void QNAnimatorPlay::OnEnter() {
  _animator = ResolveAnimator(*this, gameObject);
  if (!_animator) {
    Finish();
    return;
  }
  // A stop action may have left the animator disabled.
  if (!_animator->enabled()) _animator->setEnabled(true);
  Play(*_animator);
  // Left unfinished with everyFrame, so that OnUpdate goes on playing the state.
  if (!everyFrame) Finish();
}

void QNAnimatorPlay::OnUpdate() {
  // The Ref is tested again each frame, as the animator can be destroyed while the state is
  // active.
  if (!_animator) {
    Finish();
    return;
  }
  Play(*_animator);
}

void QNAnimatorStop::Params(fsm::FsmParamVisitor& p) {
  p.Param("gameObject", gameObject, fsm::kParamRequired);
  p.Param("stateName", stateName);
  p.Param("layer", layer);
  p.Param("normalizedTime", normalizedTime);
}

// Shared by both stop actions, which differ in the time they pass. It finishes even without an
// animator, so the state is not held up.
void QNAnimatorStop::Freeze(float time) {
  _animator = ResolveAnimator(*this, gameObject);
  if (_animator) {
    _animator->Play(Get(stateName), LayerOf(*this, layer), time);
    // Applies the pose of the state just played without advancing time. It has to come before
    // disabling, or the object would freeze in its earlier pose.
    _animator->Update(0.f);
    _animator->setEnabled(false);
  }
  Finish();
}

void QNAnimatorStop::OnEnter() { Freeze(normalizedTime.IsSet() ? Get(normalizedTime) : 0.f); }

// Offers no normalizedTime, because OnEnter freezes at 0 whatever that inherited field holds.
void QNAnimatorStopStart::Params(fsm::FsmParamVisitor& p) {
  p.Param("gameObject", gameObject, fsm::kParamRequired);
  p.Param("stateName", stateName);
  p.Param("layer", layer);
}

void QNAnimatorStopStart::OnEnter() { Freeze(0.f); }

void QNAnimatorEventToState::Params(fsm::FsmParamVisitor& p) {
  p.Param("FsmComponent", FsmComponent, fsm::kParamRequired);
  p.Param("StateName", StateName, fsm::kParamRequired);
  p.Param("listenerEvent", listenerEvent, fsm::kParamRequired);
  p.Param("eatEvents", eatEvents);
}

// The parameter names the machine component itself, or an object whose first machine is meant.
fsm::StateMachine* QNAnimatorEventToState::TargetMachine() const {
  engine::Object* target = GetObject(FsmComponent);
  if (auto* machine = dynamic_cast<fsm::StateMachine*>(target)) return machine;
  // Reached when the target is not itself a machine; a target that is neither kind gives null,
  // which ChangeFSMState reports.
  if (auto* go = dynamic_cast<engine::GameObject*>(target)) return go->GetComponent<fsm::StateMachine>();
  return nullptr;
}

bool QNAnimatorEventToState::OnEvent(std::string_view event) {
  // An unset listenerEvent matches nothing, and false leaves the event to the state's transitions.
  if (!listenerEvent.IsSet() || Get(listenerEvent) != event) return false;
  if (FsmComponent.IsSet()) QNHelpUtils::ChangeFSMState(TargetMachine(), Get(StateName));
  // Depends on the name matching alone: the event is eaten even if no machine was switched.
  return eatEvents;
}

}  // namespace Zarn
