#pragma once
// Animator: plays animation clips on its object and the objects below it, by named states
// in layers.
//
// Content:
//   { "type": "Animator", "speed": 1, "unscaledTime": false,
//     "defaultState": "Idle",                          // the base layer (layer 0)
//     "states": [ { "name": "Idle", "clip": "Animations/DoorIdle", "loop": true },
//                 { "name": "Open", "clip": "Animations/DoorOpen", "speed": 2, "next": "Opened" } ],
//     "layers": [ { "name": "Blink", "defaultState": "...", "states": [ ... ] } ] }  // 1, 2, ...
// A state: "name", "clip" (resource path of an AnimationClip), "loop" (false), "speed" (1,
// negative speeds play nothing), "next" (non-looping states: the state entered when the clip
// ends). An empty defaultState means the layer's first state. Layers apply in order; a later
// layer wins on a property both animate.
//
// Playing: every enabled animator on an active object advances once per frame in the
// Animation phase by the scaled frame time (unscaled with "unscaledTime"), then applies its
// pose. Play() takes effect at the next advance; Update(0) applies it at once. An event
// fires when play moves over its time: an event at the clip's end fires once per play of a
// non-looping clip and once per loop of a looping one; an evaluation with a zero step fires
// none. Disabling the component freezes the pose and keeps the states (enabling resumes);
// deactivating the object makes its layers start their default states again when it is
// activated.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/resources/Asset.h"

namespace engine {

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  bool loop = false;
  float speed = 1.f;
  std::string next;
  void Describe(FieldVisitor& v);
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;
  void Describe(FieldVisitor& v);
};

struct AnimatorStateInfo {
  std::string name;  // "" when the layer plays nothing
  bool loop = false;
  float normalizedTime = 0.f;  // 0 at the start, 1 at the end; looping states count on
  float length = 0.f;          // seconds
  float speed = 1.f;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
public:
  // Play's "keep the current time": the state goes on where it is if it already plays,
  // otherwise it starts at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  // Starts `state` on `layer` (-1: the first layer that has it) at a normalized time.
  // Unknown states and layers are logged and change nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // Advances by `deltaTime` seconds (times the speeds), applies the pose and raises the
  // events passed over. Works whether or not the animator is enabled.
  void Update(float deltaTime);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool HasState(int layer, std::string_view state) const;
  int layerCount() const { return 1 + int(m_layers.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when unknown

  float speed() const { return m_speed; }
  void setSpeed(float speed) { m_speed = speed; }
  bool unscaledTime() const { return m_unscaledTime; }
  void setUnscaledTime(bool on) { m_unscaledTime = on; }

  // The base layer and the extra layers, for code that builds animators.
  AnimatorLayer& layer(int index);
  const AnimatorLayer& layer(int index) const;
  void AddLayer(AnimatorLayer layer);

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The enabled animators on active objects, advanced by the Animation-phase hook.
  static void AdvanceAll(float deltaTime, float unscaledDeltaTime);

private:
  // The frame's Update() does nothing for an animator (AdvanceAll advances it); declared here so
  // that Update(float) does not hide it, and private so that a call without a time is an error.
  using Component::Update;

  struct Binding;
  struct Runtime;

  void EnsureRuntime();
  void RestartLayers();
  void Enter(int layer, int state, double time);
  bool AdvanceLayer(int layer, float deltaTime);  // false when the animator went away
  void ApplyPose(int layer);
  void Bind(int layer);
  void Fire(const AnimEvent& e, const AnimationClip& clip);
  const AnimatorState* CurrentState(int layer) const;
  int FindState(int layer, std::string_view name) const;

  float m_speed = 1.f;
  bool m_unscaledTime = false;
  AnimatorLayer m_base{"Base Layer", "", {}};
  std::vector<AnimatorLayer> m_layers;

  std::vector<Runtime> m_runtime;
  bool m_restartOnEnable = false;
  int m_liveIndex = -1;
};

}  // namespace engine
