/*
 * Plays animator states and swaps sprite pictures. The animator action finds the component on
 * entry and starts the state; if it has to wait, it keeps the animator, layer and state name for
 * OnUpdate to watch. Both the immediate and the waiting path end in Done, whereas a missing
 * animator finishes without the event.
 */
#include "fsm/actions/VisualActions.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace fsm {

void PlayAnimatorState::Params(FsmParamVisitor& p) {
  p.Param("gameObject", m_object);
  p.Param("stateName", m_state, kParamRequired);
  p.Param("layer", m_layer);
  p.Param("normalizedTime", m_time);
  p.Param("waitForEnd", m_waitForEnd);
  p.Param("finishEvent", m_finishEvent, kParamEvent);
}

void PlayAnimatorState::OnEnter() {
  // No OnExit clears these, so a wait cut short by leaving the state would otherwise carry over
  // into the next entry.
  m_animator = nullptr;
  m_started = false;
  engine::GameObject* go = GetGameObject(m_object);
  auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
  if (!animator) {
    LogWarning("no animator to play on");
    Finish();
    return;
  }
  m_name = Get(m_state);
  int layer = m_layer.IsSet() ? Get(m_layer) : -1;
  animator->Play(m_name, layer, m_time.IsSet() ? Get(m_time) : engine::Animator::kKeepTime);
  if (!m_waitForEnd) {
    Done();
    return;
  }
  // Finds the layer to watch when none was given: the lowest index that has the state.
  if (layer < 0)
    for (int i = 0; i < animator->layerCount() && layer < 0; ++i)
      if (animator->HasState(i, m_name)) layer = i;
  if (layer < 0) {
    Done();  // Play logged the unknown state
    return;
  }
  m_playing = layer;
  m_animator = animator;
}

void PlayAnimatorState::OnUpdate() {
  // If the reference no longer yields an animator, the wait ends and the event is still sent, so
  // the machine is not left waiting.
  auto* animator = dynamic_cast<engine::Animator*>(m_animator.object());
  if (!animator) {
    Done();
    return;
  }
  // Play takes effect at the animator's next advance, so the state may not show yet.
  engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_playing);
  if (info.IsName(m_name)) {
    m_started = true;
    // A looping state does not end by time; its wait ends when the layer leaves it.
    if (!info.loop && info.normalizedTime >= 1.f) Done();
  } else if (m_started) {
    Done();  // the layer moved on ("next" state, or another Play)
  }
}

void PlayAnimatorState::Done() {
  // The action is finished and its reference dropped before the event goes out, so whatever the
  // event triggers finds it closed.
  Finish();
  m_animator = nullptr;
  std::string event = Get(m_finishEvent);
  if (!event.empty()) SendEvent(event);
}

void SetSprite::Params(FsmParamVisitor& p) {
  p.Param("gameObject", m_object);
  p.Param("sprite", m_sprite, kParamRequired);
}

std::string SetSprite::Check() const {
  // A sprite taken from a variable is refused, as is a constant of another kind.
  bool resource = m_sprite.source == ParamSource::Constant && m_sprite.constant.kind == FsmObject::Kind::Resource;
  return resource ? "" : "sprite must be {\"resource\": path}";
}

void SetSprite::OnEnter() {
  Finish();
  engine::GameObject* go = GetGameObject(m_object);
  auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer) {
    LogWarning("no sprite renderer to set");
    return;
  }
  renderer->setSpritePath(GetResourcePath(m_sprite));
}

}  // namespace fsm
