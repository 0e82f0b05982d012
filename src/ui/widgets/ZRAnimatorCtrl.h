#pragma once
// ZRAnimatorCtrl: drives the animator of its object and reports clip ends and clip events.
// Clips that report their end carry an animation event "onZRAnimateComplete" at their last
// frame; other events call "onZREvent" with their name. A looping state reports each loop
// (onLoopComplete), any other state stops the animator and reports onComplete.
//
// Content: {"type": "ZRAnimatorCtrl", "m_IsAutoPlay": true}
#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace Zarn {

class ZRAnimatorCtrl : public engine::Component {
public:
  using ClipHandler = std::function<void(const std::string& clipName)>;
  using EventHandler = std::function<void(const std::string& clipName, const std::string& eventName)>;

  ClipHandler onComplete;
  ClipHandler onLoopComplete;
  EventHandler onEvent;

  // Plays `name` on layer 0 from its start.
  void Play(std::string_view name) { Play(name, 0, 0.f); }
  // Plays `name` on `layer` at a normalized time (0 start, 1 end) and enables the animator.
  void Play(std::string_view name, int layer, float normalizedTime);
  // Both freeze the pose where it is.
  void Stop();
  void Pasue();
  void Resume();
  // Shows the first (StopBegain) or last (StopEnd) pose of a state and stops there.
  void StopBegain(std::string_view name);
  void StopEnd(std::string_view name);

  // Called by name from animation events.
  void onZRAnimateComplete();
  void onZREvent(const std::string& eventName);

  engine::Animator* animator() const { return m_animator.get(); }
  const std::string& clipName() const { return m_clipName; }

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  void StopAt(std::string_view name, float normalizedTime);
  void SetAnimatorEnabled(bool on);

  bool m_IsAutoPlay = false;
  engine::Ref<engine::Animator> m_animator;
  std::string m_clipName;
  std::string m_curAnimationState;  // kept for content; nothing reads it
};

}  // namespace Zarn
