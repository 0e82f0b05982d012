#pragma once
// Tweens: a value animated from where it is to an end value over a duration, with an ease,
// a delay, loops and callbacks; sequences place tweens, pauses and callbacks on one timeline.
//
//   box->transform()->setLocalScale(glm::vec3(0.f));
//   tween::Scale(box->transform(), 1.f, 0.3f).SetEase(tween::Ease::OutBack);  // pop to 1
//
//   tween::Sequence s = tween::NewSequence();
//   s.AppendInterval(1.f).Append(tween::Move(hand, end, 2.f).SetEase(tween::Ease::Linear))
//    .AppendInterval(2.f);
//   s.SetLoops(-1);
//
// A tween reads its start value when it starts (after its delay), so a tween that follows
// another one in a sequence starts where the first one left off. The tween manager
// (TweenManager.h) advances every tween once per frame in the engine's animation step; a
// tween that reached its end completes (OnComplete, then OnKill) and is gone. Nothing moves
// before the next Advance, not even a tween of duration 0 (From() is the one exception).
//
// Tween and Sequence are handles: small generational ids, cheap to copy. A handle whose tween
// has completed or was killed reads as inactive, and never matches a tween made later, so
// calling anything on a stale handle does nothing.
//
// Everything here belongs to the main thread.
//
// Owner: a tween of an engine object (the Transform shortcuts, ToOn, or To with an owner)
// ends quietly, with no callback, as soon as that object is destroyed.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "tween/Ease.h"

namespace tween {

enum class LoopType : std::uint8_t {
  Restart,  // every loop plays from the start value again
  Yoyo,     // every second loop plays backwards
};

struct TweenId {
  std::uint32_t index = 0;  // 0 is never a tween
  std::uint32_t generation = 0;
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

class Tween {
public:
  Tween() = default;
  explicit Tween(TweenId id) : m_id(id) {}

  TweenId id() const { return m_id; }
  // Not yet completed or killed.
  bool IsActive() const;
  // Active and not paused; the delay counts as playing. A tween inside a sequence plays when
  // its sequence does.
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  // Setup. Delay, loops, relative and From only take effect before the tween starts, and
  // none of these may change once the tween was added to a sequence (logged, ignored).
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // count: number of plays, -1 for endless (not inside a sequence). Values below -1 and 0
  // mean one play.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the end value back to the current value instead; the value jumps to the end
  // value at once. With SetRelative called before, the end value is an offset from the
  // current value.
  Tween& From();
  // Plays from `value` to the end value; the value jumps to `value` at once.
  Tween& From(float value) { return FromPacked({value, 0.f, 0.f, 0.f}); }
  Tween& From(glm::vec2 value) { return FromPacked({value, 0.f, 0.f}); }
  Tween& From(glm::vec3 value) { return FromPacked({value, 0.f}); }
  Tween& From(glm::vec4 value) { return FromPacked(value); }
  // Advance with the real frame time instead of the scaled one (runs on while timeScale is 0).
  Tween& SetUnscaledTime(bool unscaled = true);
  // The object Kill(target) finds this tween by; defaults to the owner.
  Tween& SetTarget(const engine::Object* target);
  // The tween ends quietly once `owner` is destroyed.
  Tween& SetOwner(const engine::Object* owner);

  Tween& OnStart(std::function<void()> fn);     // once, when the delay is over
  Tween& OnUpdate(std::function<void()> fn);    // after every frame's new value
  Tween& OnComplete(std::function<void()> fn);  // when the end is reached (or Kill(true))
  Tween& OnKill(std::function<void()> fn);      // when it is gone, for any reason but a destroyed owner

  Tween& Pause();
  Tween& Play();
  // Stops the tween where it is; with `complete`, jumps to its end value and calls
  // OnComplete first. Killing a sequence kills what it holds.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  // Seconds of all loops without the delay; infinity for endless loops; 0 for a stale handle.
  float Duration() const;

  friend bool operator==(const Tween& a, const Tween& b) { return a.m_id == b.m_id; }

protected:
  Tween& FromPacked(const glm::vec4& value);

  TweenId m_id;
};

// A timeline of tweens, pauses and callbacks. Build it before it starts playing (its first
// frame); a tween can belong to one sequence only, and only before it started. The sequence
// then drives it: the tween's own pause and time mode no longer count. A sequence has no ease
// of its own (SetEase does nothing to it); its loops replay the whole timeline, Restart
// putting every tween back to its start value first. Callbacks fire when the timeline passes
// them going forward (not on the way back of a yoyo loop).
class Sequence : public Tween {
public:
  Sequence() = default;
  explicit Sequence(TweenId id) : Tween(id) {}

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the start of the tween appended last (together with it).
  Sequence& Join(Tween tween);
  // At `time` seconds from the start of the timeline.
  Sequence& Insert(float time, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);
};

Sequence NewSequence();

// Stops every tween whose target is `target` (for a GameObject also those of its components,
// such as its Transform); answers how many. Tweens inside sequences stop alone, their sequence
// goes on.
int Kill(const engine::Object* target, bool complete = false);
// Stops every tween and sequence where it is (or at its end with `complete`); answers how many.
int KillAll(bool complete = false);

// ---- generic tweens of any value through a getter and a setter ------------------------------
// T is float, glm::vec2, glm::vec3 or glm::vec4 (colours are vec4).

namespace detail {

using Getter = std::function<glm::vec4(engine::Object* owner)>;
using Setter = std::function<void(engine::Object* owner, const glm::vec4& value)>;

Tween CreateProperty(Getter get, Setter set, const glm::vec4& end, float duration,
                     engine::Handle owner);

inline glm::vec4 Pack(float v) { return {v, 0.f, 0.f, 0.f}; }
inline glm::vec4 Pack(glm::vec2 v) { return {v, 0.f, 0.f}; }
inline glm::vec4 Pack(glm::vec3 v) { return {v, 0.f}; }
inline glm::vec4 Pack(glm::vec4 v) { return v; }

template <class T> T Unpack(const glm::vec4& v);
template <> inline float Unpack<float>(const glm::vec4& v) { return v.x; }
template <> inline glm::vec2 Unpack<glm::vec2>(const glm::vec4& v) { return {v.x, v.y}; }
template <> inline glm::vec3 Unpack<glm::vec3>(const glm::vec4& v) { return {v.x, v.y, v.z}; }
template <> inline glm::vec4 Unpack<glm::vec4>(const glm::vec4& v) { return v; }

void LogMissingOwner();

}  // namespace detail

// get() -> T, set(T). With an owner, the tween ends quietly when the owner is destroyed.
template <class T, class Get, class Set>
Tween To(Get get, Set set, T end, float duration, const engine::RefBase& owner = {}) {
  return detail::CreateProperty(
      [get = std::move(get)](engine::Object*) { return detail::Pack(T(get())); },
      [set = std::move(set)](engine::Object*, const glm::vec4& v) { set(detail::Unpack<T>(v)); },
      detail::Pack(end), duration, owner.handle());
}

// get(O&) -> T, set(O&, T) on an engine object O, which is looked up once per frame and ends
// the tween quietly when it is destroyed. A null owner makes no tween (logged).
template <class O, class T, class Get, class Set>
Tween ToOn(O* owner, Get get, Set set, T end, float duration) {
  static_assert(std::is_base_of_v<engine::Object, O>, "ToOn needs an engine object");
  if (!owner) {
    detail::LogMissingOwner();
    return {};
  }
  return detail::CreateProperty(
      [get = std::move(get)](engine::Object* o) { return detail::Pack(T(get(*static_cast<O*>(o)))); },
      [set = std::move(set)](engine::Object* o, const glm::vec4& v) {
        set(*static_cast<O*>(o), detail::Unpack<T>(v));
      },
      detail::Pack(end), duration, owner->handle());
}

}  // namespace tween
