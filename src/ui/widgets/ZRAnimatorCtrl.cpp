/*
 * Controls playback by enabling and disabling the Animator found in Awake, and passes its
 * animation events on to the handlers. Play stores the clip name that the handlers later receive.
 * Without an Animator, playback calls do nothing beyond Play storing its name.
 */
#include "ui/widgets/ZRAnimatorCtrl.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Zarn {

void ZRAnimatorCtrl::Awake() {
  m_animator = GetComponent<engine::Animator>();
  engine::Animator* a = m_animator.get();
  if (!a) {
    engine::LogWarning("ZRAnimatorCtrl: '" + gameObject()->name() + "' has no Animator");
    return;
  }
  // Without auto play the animator stays off until Play or Resume. With it, the name comes from
  // layer 0's current state, as no Play call has supplied one.
  a->setEnabled(m_IsAutoPlay);
  if (m_IsAutoPlay) m_clipName = a->GetCurrentAnimatorStateInfo(0).name;
}

void ZRAnimatorCtrl::SetAnimatorEnabled(bool on) {
  if (engine::Animator* a = m_animator.get()) a->setEnabled(on);
}

void ZRAnimatorCtrl::Play(std::string_view name, int layer, float normalizedTime) {
  m_clipName = std::string(name);
  if (engine::Animator* a = m_animator.get()) {
    a->Play(name, layer, normalizedTime);
    a->setEnabled(true);
  }
}

void ZRAnimatorCtrl::Stop() { SetAnimatorEnabled(false); }
void ZRAnimatorCtrl::Pasue() { SetAnimatorEnabled(false); }
void ZRAnimatorCtrl::Resume() { SetAnimatorEnabled(true); }

// The zero-length update is needed because Play alone doesn't pose the object, and the animator is
// switched off right after.
void ZRAnimatorCtrl::StopAt(std::string_view name, float normalizedTime) {
  engine::Animator* a = m_animator.get();
  if (!a) return;
  a->Play(name, 0, normalizedTime);
  a->Update(0.f);  // applies the pose at that time, raises no event
  a->setEnabled(false);
}

void ZRAnimatorCtrl::StopBegain(std::string_view name) { StopAt(name, 0.f); }
void ZRAnimatorCtrl::StopEnd(std::string_view name) { StopAt(name, 1.f); }

void ZRAnimatorCtrl::onZRAnimateComplete() {
  engine::Animator* a = m_animator.get();
  if (a && a->GetCurrentAnimatorStateInfo(0).loop) {
    if (onLoopComplete) onLoopComplete(m_clipName);
    return;
  }
  // Disabling comes before the handler, so a handler that plays the next clip isn't switched off
  // again on return.
  SetAnimatorEnabled(false);
  if (onComplete) onComplete(m_clipName);
}

void ZRAnimatorCtrl::onZREvent(const std::string& eventName) {
  if (onEvent) onEvent(m_clipName, eventName);
}

void ZRAnimatorCtrl::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_IsAutoPlay", m_IsAutoPlay);
  v.Field("m_animator", m_animator);
  v.Field("m_clipName", m_clipName);
  v.Field("m_curAnimationState", m_curAnimationState);
}

}  // namespace Zarn
