/*
 * Plays the named states of each layer by moving a per-layer clock, writing the sampled tracks
 * into the bound objects and calling components for events passed. Animators join a process-wide
 * list in OnEnable, and AdvanceAll walks it, handing each one a time step through Update, which
 * advances the layers in order. Enter starts a state by resetting the layer's clock and dropping
 * its bindings, which Bind rebuilds on the next pose. Activating objects and firing events runs
 * other components' code, which may play another state or destroy the animator. Code after such
 * calls therefore checks a Ref to itself and the layer's generation before going on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/AnimatedVisual.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

enum class VisualKind { None,
                        SpriteRenderer,
                        TextMesh,
                        Interface };

// Where one track writes. Bindings sit at the same index as the clip's tracks, and the Refs let a
// pose skip objects and components that have since been destroyed.
struct Animator::Binding {
  Ref<GameObject> object;
  Ref<Component> visual;
  VisualKind kind = VisualKind::None;
};

// Playback position of one layer, kept apart from the AnimatorLayer content and indexed by layer
// number, with 0 for the base layer.
struct Animator::Runtime {
  bool initialised = false;
  // Index into the layer's states; -1 means the layer plays nothing.
  int state = -1;
  double time = 0.0;  // seconds of clip time since the state started
  bool fresh = true;  // no advance since the state was entered
  // Raised by each Enter, even into the same state, so a caller can tell after a callback that the
  // play it was working on has been replaced.
  std::uint64_t generation = 0;
  bool bound = false;
  std::shared_ptr<AnimationClip> clip;
  std::vector<Binding> bindings;
};

namespace {

// Raw pointers, so an animator must leave the list before its memory goes. Each entry's position
// is mirrored in its m_liveIndex, which makes removal constant time but does not keep the order.
std::vector<Animator*>& Live() {
  static std::vector<Animator*> live;
  return live;
}

std::string OwnerName(const Component& c) { return c.gameObject() ? c.gameObject()->name() : std::string("?"); }

// The clip of a state; a malformed clip file is reported once as a content error.
std::shared_ptr<AnimationClip> ClipOf(const AnimatorState& state) {
  // A state without a clip is legal and gives null silently; Bind warns only when a path was
  // given.
  if (state.clip.empty()) return nullptr;
  try {
    return state.clip.get();
  } catch (const ContentError& e) {
    static std::set<std::string> reported;
    if (reported.insert(state.clip.path()).second) Engine::ReportContentError(e.what());
    return nullptr;
  }
}

// Returns false when the event's argument cannot be converted to the kind the method takes. The
// literals below pick the variant alternative as well as the value: 0 stores an int, 0.f a float.
bool ConvertEventArgument(const CallArgument& in, ArgKind kind, CallArgument& out) {
  if (!std::holds_alternative<std::monostate>(in)) return ConvertCallArgument(in, kind, out);
  // An event without an argument passes the method's zero value.
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; break;
    case ArgKind::Int: out = 0; break;
    case ArgKind::Float: out = 0.f; break;
    case ArgKind::String: out = std::string(); break;
    case ArgKind::Bool: out = false; break;
  }
  return true;
}

}  // namespace

void AnimatorState::Describe(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("clip", clip);
  v.Field("loop", loop);
  v.Field("speed", speed);
  v.Field("next", next);
}

void AnimatorLayer::Describe(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("defaultState", defaultState);
  v.Field("states", states);
}

Animator::Animator() = default;

Animator::~Animator() {
  // OnDisable has normally taken it off the list; never leave a dangling entry behind.
  if (m_liveIndex >= 0) {
    auto& live = Live();
    live[std::size_t(m_liveIndex)] = live.back();
    live[std::size_t(m_liveIndex)]->m_liveIndex = m_liveIndex;
    live.pop_back();
  }
}

// The base layer's fields are written directly on the animator, so content without extra layers
// needs no "layers" entry.
void Animator::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("speed", m_speed);
  v.Field("unscaledTime", m_unscaledTime);
  v.Field("defaultState", m_base.defaultState);
  v.Field("states", m_base.states);
  v.Field("layers", m_layers);
}

// Index 0 and below give the base layer, and index n gives m_layers[n - 1]. An index past the last
// layer throws std::out_of_range. AddLayer may reallocate m_layers, so don't keep a reference to
// an extra layer across it.
AnimatorLayer& Animator::layer(int index) { return index <= 0 ? m_base : m_layers.at(std::size_t(index - 1)); }
const AnimatorLayer& Animator::layer(int index) const {
  return index <= 0 ? m_base : m_layers.at(std::size_t(index - 1));
}

void Animator::AddLayer(AnimatorLayer l) {
  m_layers.push_back(std::move(l));
  EnsureRuntime();
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (layer(i).name == name) return i;
  return -1;
}

int Animator::FindState(int l, std::string_view name) const {
  const auto& states = layer(l).states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

bool Animator::HasState(int l, std::string_view state) const {
  return l >= 0 && l < layerCount() && FindState(l, state) >= 0;
}

const AnimatorState* Animator::CurrentState(int l) const {
  // A negative layer turns into a huge size_t and fails this test too, so it also gives null.
  if (std::size_t(l) >= m_runtime.size() || m_runtime[l].state < 0) return nullptr;
  const auto& states = layer(l).states;
  const int s = m_runtime[l].state;
  // The state lists can be edited through layer(), so the stored index is checked against the
  // present size.
  return std::size_t(s) < states.size() ? &states[s] : nullptr;
}

// Gives each layer a Runtime and enters its default state once. Layers already initialised keep
// playing, so this can be called before any operation.
void Animator::EnsureRuntime() {
  if (m_runtime.size() != std::size_t(layerCount())) m_runtime.resize(std::size_t(layerCount()));
  for (int l = 0; l < layerCount(); ++l) {
    if (m_runtime[l].initialised) continue;
    // Set before the lookup, so a missing default state is warned about once, not on each call. A
    // layer that had no states at this point stays idle until Play or a restart, even if states
    // are added later.
    m_runtime[l].initialised = true;
    const AnimatorLayer& lay = layer(l);
    int s = lay.defaultState.empty() ? (lay.states.empty() ? -1 : 0) : FindState(l, lay.defaultState);
    if (s < 0 && !lay.defaultState.empty())
      LogWarning("Animator on '" + OwnerName(*this) + "': layer '" + lay.name + "' has no default state '" +
                 lay.defaultState + "'");
    if (s >= 0) Enter(l, s, 0.0);
  }
}

void Animator::RestartLayers() {
  for (Runtime& r : m_runtime) r.initialised = false;
  // A layer whose default state cannot be found then plays nothing instead of going on with its
  // old state.
  for (Runtime& r : m_runtime) r.state = -1;
  EnsureRuntime();
}

// Only records the new state; no pose is written and no event fires here. Clearing `bound` makes
// the next pose look up clip and targets again.
void Animator::Enter(int l, int state, double time) {
  Runtime& r = m_runtime[l];
  r.state = state;
  r.time = time;
  r.fresh = true;
  r.bound = false;
  ++r.generation;
}

void Animator::Play(std::string_view state, int l, float normalizedTime) {
  EnsureRuntime();
  // A restart left pending by deactivation is done now. Otherwise the next OnEnable would do it
  // and replace the state chosen here with the default.
  if (m_restartOnEnable) {
    RestartLayers();
    m_restartOnEnable = false;
  }
  if (l >= layerCount()) {
    LogWarning("Animator on '" + OwnerName(*this) + "': no layer " + std::to_string(l));
    return;
  }
  int s = -1;
  if (l < 0) {
    for (int i = 0; i < layerCount() && s < 0; ++i)
      if ((s = FindState(i, state)) >= 0) l = i;
  } else {
    s = FindState(l, state);
  }
  if (s < 0) {
    LogWarning("Animator on '" + OwnerName(*this) + "': no state '" + std::string(state) + "'");
    return;
  }
  // This is kKeepTime. A state that already plays is left alone, clock and generation included;
  // positive infinity and NaN go on to the warning below.
  if (std::isinf(normalizedTime) && normalizedTime < 0.f) {
    if (m_runtime[l].state != s) Enter(l, s, 0.0);
    return;
  }
  if (!std::isfinite(normalizedTime)) {
    LogWarning("Animator on '" + OwnerName(*this) + "': Play needs a finite normalized time");
    return;
  }
  const AnimatorState& st = layer(l).states[s];
  const std::shared_ptr<AnimationClip> clip = ClipOf(st);
  const double length = clip ? clip->length() : 0.0;
  // For a 2 second clip, 1.5 gives 3 seconds: a looping state keeps 3 and shows the pose at 1
  // second, a non-looping one is held at 2. Negative values start at 0, as does a state without a
  // clip.
  double time = std::max(0.0, double(normalizedTime)) * length;
  if (!st.loop) time = std::min(time, length);
  Enter(l, s, time);
}

void Animator::Update(float deltaTime) {
  EnsureRuntime();
  // A false result means a callback destroyed this animator, so no member may be touched after it.
  for (int l = 0; l < layerCount(); ++l)
    if (!AdvanceLayer(l, deltaTime)) return;
}

// Resolves the current state's clip and each track's target. The result is kept until the next
// Enter, so objects added or renamed meanwhile are not picked up before then.
void Animator::Bind(int l) {
  Runtime& r = m_runtime[l];
  // Set even if the clip turns out to be missing, so the load and its warning happen once per
  // entry, not every frame.
  r.bound = true;
  r.bindings.clear();
  const AnimatorState* st = CurrentState(l);
  r.clip = st ? ClipOf(*st) : nullptr;
  if (!r.clip) {
    if (st && !st->clip.empty())
      LogWarning("Animator on '" + OwnerName(*this) + "': state '" + st->name + "' has no clip '" + st->clip.path() + "'");
    return;
  }
  for (const AnimTrack& track : r.clip->tracks()) {
    Binding b;
    GameObject* target = gameObject();
    if (!track.path.empty()) {
      const Transform* t = transform()->Find(track.path);
      target = t ? t->gameObject() : nullptr;
      if (!target)
        LogWarning("Animation '" + r.clip->path() + "' on '" + OwnerName(*this) + "': no object '" + track.path + "'");
    }
    b.object = target;
    const bool visual = track.property == AnimProperty::Color || track.property == AnimProperty::Alpha ||
                        track.property == AnimProperty::Sprite;
    if (target && visual) {
      if (auto* sr = target->GetComponent<SpriteRenderer>()) {
        b.visual = sr;
        b.kind = VisualKind::SpriteRenderer;
      } else if (auto* tm = target->GetComponent<TextMesh>(); tm && track.property != AnimProperty::Sprite) {
        b.visual = tm;
        b.kind = VisualKind::TextMesh;
      } else if (auto* iv = target->GetComponent<IAnimatedVisual>()) {
        b.visual = Ref<Component>::FromObject(dynamic_cast<Object*>(iv));
        b.kind = VisualKind::Interface;
      } else {
        LogWarning("Animation '" + r.clip->path() + "': '" + target->name() + "' has nothing to take a colour or sprite");
      }
    }
    // Pushed even without a target, because ApplyPose pairs bindings with tracks by index.
    r.bindings.push_back(std::move(b));
  }
}

// Writes the pose at the layer's stored time without moving the clock or firing events.
void Animator::ApplyPose(int l) {
  const AnimatorState* st = CurrentState(l);
  if (!st) return;
  if (!m_runtime[l].bound) Bind(l);
  // Callbacks of an active track may change this animator's lists; hold the clip and index
  // the runtime afresh on every track.
  const std::shared_ptr<AnimationClip> clipRef = m_runtime[l].clip;
  if (!clipRef) return;
  const AnimationClip& clip = *clipRef;
  const double len = clip.length();
  const bool loops = st->loop && len > 0.0;
  const double time = m_runtime[l].time;
  // With a 1 second clip, a time of 2.25 gives 0.25 when looping and 1 when not. A looping clip at
  // exactly its length shows the pose at 0.
  const float t = float(loops ? std::fmod(time, len) : std::min(time, len));
  Ref<Animator> self(this);
  const std::uint64_t generation = m_runtime[l].generation;
  for (std::size_t i = 0; i < clip.tracks().size() && i < m_runtime[l].bindings.size(); ++i) {
    Binding& binding = m_runtime[l].bindings[i];
    const AnimTrack& track = clip.tracks()[i];
    GameObject* go = binding.object.get();
    if (!go) continue;
    Transform* tf = go->transform();
    const glm::vec4 v = track.property == AnimProperty::Sprite ? glm::vec4(0.f) : track.Sample(t);
    switch (track.property) {
      case AnimProperty::Position: {
        glm::vec3 p = tf->localPosition();
        // Two-component keys leave the object's own z as it is.
        p = glm::vec3(v.x, v.y, track.components == 3 ? v.z : p.z);
        tf->setLocalPosition(p);
        break;
      }
      case AnimProperty::Scale: {
        glm::vec3 s = tf->localScale();
        s = glm::vec3(v.x, v.y, track.components == 3 ? v.z : s.z);
        tf->setLocalScale(s);
        break;
      }
      case AnimProperty::Rotation: tf->setLocalRotation(v.x); break;
      case AnimProperty::Color:
      case AnimProperty::Alpha:
      case AnimProperty::Sprite: {
        Component* c = binding.visual.get();
        if (!c) break;
        const VisualKind kind = binding.kind;
        if (track.property == AnimProperty::Sprite) {
          std::shared_ptr<Sprite> sprite = clip.SpriteOf(track, track.KeyAt(t));
          if (!sprite) break;
          if (kind == VisualKind::SpriteRenderer) static_cast<SpriteRenderer*>(c)->setSprite(std::move(sprite));
          if (kind == VisualKind::Interface) dynamic_cast<IAnimatedVisual*>(c)->SetAnimatedSprite(std::move(sprite));
          break;
        }
        // The present colour is read first so that an alpha track changes only alpha; a colour
        // track replaces all four components.
        glm::vec4 colour(1.f);
        if (kind == VisualKind::SpriteRenderer) colour = static_cast<SpriteRenderer*>(c)->color();
        if (kind == VisualKind::TextMesh) colour = static_cast<TextMesh*>(c)->color();
        if (kind == VisualKind::Interface) colour = dynamic_cast<IAnimatedVisual*>(c)->AnimatedColor();
        if (track.property == AnimProperty::Alpha) {
          colour.a = v.x;
        } else {
          colour = v;
        }
        if (kind == VisualKind::SpriteRenderer) static_cast<SpriteRenderer*>(c)->setColor(colour);
        if (kind == VisualKind::TextMesh) static_cast<TextMesh*>(c)->setColor(colour);
        if (kind == VisualKind::Interface) dynamic_cast<IAnimatedVisual*>(c)->SetAnimatedColor(colour);
        break;
      }
      case AnimProperty::Active: {
        const bool on = v.x > 0.5f;
        if (go->activeSelf() == on) break;
        go->SetActive(on);  // may run other components' callbacks
        // The remaining tracks belong to a pose that no longer applies once a callback has entered
        // another state, and `this` may be gone.
        if (!self || m_runtime.size() <= std::size_t(l) || m_runtime[l].generation != generation) return;
        break;
      }
    }
  }
}

// Moves the clock, writes the pose, fires the events passed and then follows `next`, in that
// order, so event handlers see the new pose. Returns true while the animator lives, even if a
// callback changed the state.
bool Animator::AdvanceLayer(int l, float deltaTime) {
  const AnimatorState* st = CurrentState(l);
  if (!st) return true;
  if (!m_runtime[l].bound) Bind(l);
  const std::shared_ptr<AnimationClip> clip = m_runtime[l].clip;
  if (!clip) return true;
  Ref<Animator> self(this);
  const double len = clip->length();
  const bool loops = st->loop && len > 0.0;
  // A step of 0.02 at state speed 2 and animator speed 0.5 gives 0.02. A negative product becomes
  // 0, which holds the pose.
  const double delta = std::max(0.0, double(deltaTime) * double(st->speed) * double(m_speed));
  const double from = m_runtime[l].time;
  double to = from + delta;
  if (!loops) to = std::min(to, len);
  // Stored before the pose, which reads it, and before any callback, so a Play made from one is
  // not overwritten.
  m_runtime[l].time = to;
  const std::uint64_t generation = m_runtime[l].generation;
  ApplyPose(l);
  if (!self || m_runtime[l].generation != generation) return bool(self);
  if (!(delta > 0.0)) return true;  // a pose evaluation: no events, no state change
  const bool fresh = m_runtime[l].fresh;
  // Cleared before the events fire, since a handler that enters a state sets it again for that
  // state.
  m_runtime[l].fresh = false;

  // The first advance covers both ends, later ones leave out the start. Steps 0 to 0.1 and 0.1 to
  // 0.2 thus fire an event at 0 and fire one at 0.1 only once.
  auto passed = [&](double t) { return (fresh ? t >= from : t > from) && t <= to; };
  auto fire = [&](const AnimEvent& e) {
    Fire(e, *clip);
    return self && std::size_t(l) < m_runtime.size() && m_runtime[l].generation == generation;
  };
  if (!loops) {
    for (const AnimEvent& e : clip->events())
      if (passed(e.time) && !fire(e)) return bool(self);
  } else {
    // Occurrences of each event at k * length + time, in order; a huge step on a tiny clip
    // does not fire more than a few dozen rounds.
    const double k0 = std::floor(from / len), k1 = std::min(std::floor(to / len), k0 + 64.0);
    for (double k = k0; k <= k1; k += 1.0)
      for (const AnimEvent& e : clip->events())
        if (passed(k * len + e.time) && !fire(e)) return bool(self);
  }
  // Looked up again because handlers may have edited the state lists, leaving the old pointer
  // stale.
  st = CurrentState(l);
  if (st && !loops && !st->next.empty() && to >= len) {
    const int next = FindState(l, st->next);
    if (next < 0) {
      LogWarning("Animator on '" + OwnerName(*this) + "': state '" + st->name + "' has no next state '" + st->next + "'");
    } else {
      // Time left over beyond the clip's end is dropped. The next state's first pose is shown in
      // this same frame, while its events at time 0 wait for the next advance with a positive
      // step.
      Enter(l, next, 0.0);
      ApplyPose(l);
    }
  }
  return bool(self);
}

void Animator::Fire(const AnimEvent& e, const AnimationClip& clip) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  std::vector<Ref<Component>> components;
  // Copied to Refs first, since a handler may add or remove components; destroyed ones are
  // skipped.
  for (const auto& c : gameObject()->components()) components.emplace_back(c.get());
  bool received = false;
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c) continue;
    const TypeInfo* type = registry.FindFor(*c);
    const MethodInfo* method = type ? registry.FindMethod(*type, e.function) : nullptr;
    if (!method) continue;
    CallArgument arg;
    if (!ConvertEventArgument(e.argument, method->arg, arg)) {
      LogWarning("Animation '" + clip.path() + "': the argument of '" + e.function + "' does not fit " + type->name);
      continue;
    }
    // Set only after the argument fits, so a mismatch alone still counts as not received. It also
    // guards the warning at the end: `this` is used there only if no handler ran that could have
    // destroyed it.
    received = true;
    try {
      method->invoke(*c, arg);
    } catch (const ContentError& ex) {
      Engine::ReportContentError(ex.what());
    } catch (const std::exception& ex) {
      LogError("Animation event '" + e.function + "' of " + type->name + " on '" + OwnerName(*c) + "' failed: " + ex.what());
    }
  }
  if (!received) {
    static std::set<std::string> warned;
    if (warned.insert(clip.path() + "/" + e.function).second)
      LogWarning("Animation '" + clip.path() + "' on '" + OwnerName(*this) + "': no component takes the event '" +
                 e.function + "'");
  }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int l) const {
  AnimatorStateInfo info;
  if (l < 0 || std::size_t(l) >= m_runtime.size()) return info;
  const AnimatorState* st = CurrentState(l);
  if (!st) return info;
  const Runtime& r = m_runtime[l];
  // Before the first pose the layer has no bound clip yet, so it is fetched from the state.
  const std::shared_ptr<AnimationClip> clip = r.bound ? r.clip : ClipOf(*st);
  info.name = st->name;
  info.loop = st->loop;
  info.speed = st->speed;
  info.length = clip ? clip->length() : 0.f;
  // A looping state counts on: 2.5 seconds into a 2 second clip gives 1.25. Without a clip or
  // length the state reports 1, as if finished.
  info.normalizedTime = info.length > 0.f ? float(r.time / info.length) : 1.f;
  return info;
}

void Animator::OnEnable() {
  EnsureRuntime();
  if (m_restartOnEnable) {
    RestartLayers();
    m_restartOnEnable = false;
  }
  if (m_liveIndex < 0) {
    m_liveIndex = int(Live().size());
    Live().push_back(this);
  }
}

void Animator::OnDisable() {
  if (m_liveIndex >= 0) {
    auto& live = Live();
    // The last entry moves into the freed slot and learns its new index. If this animator is
    // itself last, that writes its own index back, so the reset to -1 has to come afterwards.
    live[std::size_t(m_liveIndex)] = live.back();
    live[std::size_t(m_liveIndex)]->m_liveIndex = m_liveIndex;
    live.pop_back();
    m_liveIndex = -1;
  }
  // The component is still switched on: its object was deactivated.
  if (enabled()) m_restartOnEnable = true;
}

void Animator::AdvanceAll(float deltaTime, float unscaledDeltaTime) {
  // Works on a copy because callbacks during Update can enable, disable or destroy animators and
  // so change the list. Ones destroyed or disabled meanwhile are skipped; ones enabled meanwhile
  // wait for the next call.
  std::vector<Ref<Animator>> animators;
  animators.reserve(Live().size());
  for (Animator* a : Live()) animators.emplace_back(a);
  for (const Ref<Animator>& ref : animators) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Update(a->m_unscaledTime ? unscaledDeltaTime : deltaTime);
  }
}

}  // namespace engine
