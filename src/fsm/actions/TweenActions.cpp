/*
 * Runs tweens as state actions. TweenAction does the shared work: OnEnter asks the subclass's Make
 * for a tween and configures it, OnUpdate waits for its end and sends the finish event, and OnExit
 * kills it or lets it run on. The subclasses add their end value through EndParams and build the
 * matching tween in Make.
 */
#include "fsm/actions/TweenActions.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tween/TransformTweens.h"

namespace fsm {

void TweenAction::Params(FsmParamVisitor& p) {
  p.Param("gameObject", m_object);
  EndParams(p);
  p.Param("time", m_time);
  p.Param("delay", m_delay);
  p.Param("ease", m_ease);
  p.Param("relative", m_relative);
  p.Param("realTime", m_realTime);
  p.Param("finishEvent", m_finishEvent, kParamEvent);
  p.Param("keepOnExit", m_keepOnExit);
}

std::string TweenAction::Check() const {
  return tween::EaseFromName(m_ease) ? "" : "unknown ease \"" + m_ease + "\"";
}

TweenAction::~TweenAction() {
  // Stops the tween of an action that is destroyed while its state is still active.
  if (!m_keepOnExit) m_tween.Kill();
}

void TweenAction::OnEnter() {
  // A new flag for each entry, shared with the callback. A tween kept running after exit can then
  // complete when the action is gone or entered again, and sets only its own old flag.
  m_completed = std::make_shared<bool>(false);
  engine::GameObject* go = GetGameObject(m_object);
  if (!go) {
    LogWarning("no object to tween");
    Finish();
    return;
  }
  m_tween = Make(*go, std::max(0.f, Get(m_time)));
  if (!m_tween) return;  // finishes in the next update
  m_tween.SetEase(tween::EaseFromName(m_ease).value_or(tween::kDefaultEase))
      .SetDelay(std::max(0.f, Get(m_delay)))
      .SetRelative(m_relative)
      .SetUnscaledTime(m_realTime)
      .OnComplete([done = m_completed] { *done = true; });
}

void TweenAction::OnUpdate() {
  // A tween that ended another way (its object destroyed, KillAll) counts as done too.
  if (!*m_completed && m_tween.IsActive()) return;
  Finish();
  std::string event = Get(m_finishEvent);
  if (!event.empty()) SendEvent(event);
}

void TweenAction::OnExit() {
  // With keepOnExit only the handle is dropped below, so a later exit or the destructor no longer
  // reaches that tween.
  if (!m_keepOnExit) m_tween.Kill();
  m_tween = {};
}

void MoveTo::EndParams(FsmParamVisitor& p) {
  p.Param("position", m_position, kParamRequired);
  p.Param("local", m_local);
}

tween::Tween MoveTo::Make(engine::GameObject& go, float time) {
  engine::Transform* t = go.transform();
  glm::vec3 end = Get(m_position);
  return m_local ? tween::MoveLocal(t, end, time) : tween::Move(t, end, time);
}

void ScaleTo::EndParams(FsmParamVisitor& p) { p.Param("scale", m_scale, kParamRequired); }

tween::Tween ScaleTo::Make(engine::GameObject& go, float time) {
  return tween::Scale(go.transform(), Get(m_scale), time);
}

void RotateTo::EndParams(FsmParamVisitor& p) {
  p.Param("angle", m_angle, kParamRequired);
  p.Param("local", m_local);
}

tween::Tween RotateTo::Make(engine::GameObject& go, float time) {
  engine::Transform* t = go.transform();
  float end = Get(m_angle);
  return m_local ? tween::RotateLocal(t, end, time) : tween::Rotate(t, end, time);
}

}  // namespace fsm

namespace fsm {

void FadeTo::EndParams(FsmParamVisitor& p) { p.Param("alpha", m_alpha, kParamRequired); }

namespace {
template <class R> tween::Tween FadeOn(R* r, float alpha, float time) {
  return tween::ToOn(
      r, [](R& x) { return x.color().a; },
      [](R& x, float a) {
        // Reads the colour afresh at each step and replaces only alpha, so a tint changed during
        // the fade is kept.
        glm::vec4 c = x.color();
        c.a = a;
        x.setColor(c);
      },
      alpha, time);
}
}  // namespace

tween::Tween FadeTo::Make(engine::GameObject& go, float time) {
  float alpha = Get(m_alpha);
  // The sprite comes first: on an object with both components the text does not fade.
  if (auto* sprite = go.GetComponent<engine::SpriteRenderer>()) return FadeOn(sprite, alpha, time);
  if (auto* text = go.GetComponent<engine::TextMesh>()) return FadeOn(text, alpha, time);
  LogWarning("\"" + go.name() + "\" has no sprite renderer or text mesh to fade");
  // The empty tween makes OnEnter return early; the next update finishes the action and still
  // sends its finishEvent.
  return {};
}

}  // namespace fsm
