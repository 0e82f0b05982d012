#pragma once
// Generic actions on what an object shows.
//
//   PlayAnimatorState  {"gameObject": <object>, "stateName": "Open", "layer": null,
//                       "normalizedTime": null, "waitForEnd": false, "finishEvent": "OPENED"}
//                      plays a state of the object's Animator (layer unset: the first layer
//                      that has it; time unset: keep the current time) and finishes; with
//                      waitForEnd it finishes when the state has played to its end or the
//                      layer left it, then sends finishEvent if given
//   SetSprite          {"gameObject": <object>, "sprite": {"resource": "Props/lamp_on"}}
//                      shows another picture on the object's SpriteRenderer and finishes
// An object without the component only finishes (with a warning).
#include "fsm/FsmAction.h"

namespace fsm {

class PlayAnimatorState : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override;

private:
  void Done();
  FsmGameObject m_object = FsmObject::Owner();
  FsmString m_state;
  FsmInt m_layer;
  FsmFloat m_time;
  bool m_waitForEnd = false;
  FsmString m_finishEvent;
  engine::Ref<engine::Object> m_animator;
  int m_playing = -1;  // the layer being watched
  std::string m_name;
  bool m_started = false;  // the state was seen playing at least once
};

class SetSprite : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;
  void OnEnter() override;

private:
  FsmGameObject m_object = FsmObject::Owner();
  FsmGameObject m_sprite;
};

}  // namespace fsm
