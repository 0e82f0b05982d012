#pragma once
// Generic tween actions on an object's placement and colour.
//
//   MoveTo    {"gameObject": <object>, "position": [x, y, z], "local": false, ...}
//   ScaleTo   {"gameObject": <object>, "scale": [x, y, z], ...}
//   RotateTo  {"gameObject": <object>, "angle": 90, "local": false, ...}   degrees about z
//   FadeTo    {"gameObject": <object>, "alpha": 0, ...}   the alpha of the object's sprite
//             renderer or, without one, its text mesh
// Shared settings: "time": 1 (seconds), "delay": 0, "ease": "OutQuad" (an ease name of
// tween/Ease.h), "relative": false (the end value is an offset from the start), "realTime":
// false, "finishEvent" (sent to the own machine when done), "keepOnExit": false.
//
// The tween starts when the state is entered; the action finishes in the first machine
// update after the tween completed (so FINISHED and finishEvent come from the machine's
// own Update, never from inside the tween step). Leaving the state stops the tween where it
// is unless keepOnExit. A missing object only finishes.
#include <memory>

#include "fsm/FsmAction.h"
#include "tween/Tween.h"

namespace engine {
class GameObject;
}

namespace fsm {

class TweenAction : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;
  ~TweenAction() override;

protected:
  virtual void EndParams(FsmParamVisitor& p) = 0;
  // The tween, or an inactive handle (and a warning) when the object cannot take it.
  virtual tween::Tween Make(engine::GameObject& go, float time) = 0;
  bool m_local = false;

private:
  FsmGameObject m_object = FsmObject::Owner();
  FsmFloat m_time = 1.f;
  FsmFloat m_delay = 0.f;
  std::string m_ease = "OutQuad";
  bool m_relative = false;
  bool m_realTime = false;
  bool m_keepOnExit = false;
  FsmString m_finishEvent;
  tween::Tween m_tween;
  std::shared_ptr<bool> m_completed;
};

class MoveTo : public TweenAction {
protected:
  void EndParams(FsmParamVisitor& p) override;
  tween::Tween Make(engine::GameObject& go, float time) override;

private:
  FsmVec3 m_position;
};

class ScaleTo : public TweenAction {
protected:
  void EndParams(FsmParamVisitor& p) override;
  tween::Tween Make(engine::GameObject& go, float time) override;

private:
  FsmVec3 m_scale = glm::vec3(1.f);
};

class RotateTo : public TweenAction {
protected:
  void EndParams(FsmParamVisitor& p) override;
  tween::Tween Make(engine::GameObject& go, float time) override;

private:
  FsmFloat m_angle = 0.f;
};

class FadeTo : public TweenAction {
protected:
  void EndParams(FsmParamVisitor& p) override;
  tween::Tween Make(engine::GameObject& go, float time) override;

private:
  FsmFloat m_alpha = 0.f;
};

}  // namespace fsm
