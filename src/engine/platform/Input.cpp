/*
 * Turns a backend's raw feeds into one frame's picture of touches, mouse buttons and keys, and
 * answers the game's queries from it. Mouse and key feeds set a held flag and a one-frame edge.
 * Touch feeds go through Enqueue to ApplyTouch, which changes the finger at once, drops the event
 * or has it held back. BeginFrame clears the edges, drops ended fingers and replays the held-back
 * events, so it must run before the frame's feeds. Virtual axes and buttons are worked out from
 * the keys when asked. The shared state has no lock, so feeds and queries belong on one thread.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kInputReset = RegisterReset("engine::Input", ResetStage::Engine, &Input::Reset, 13);

namespace {

constexpr int kMouseButtons = 3;
constexpr int kMouseFinger = 0;

struct Finger {
  Touch touch;
  glm::vec2 framePrev{0.f};  // position at the start of the frame, for deltaPosition
};

struct PendingTouch {
  int fingerId;
  TouchPhase phase;
  glm::vec2 position;
  TouchType type;
};

struct VirtualInput {
  std::string name;
  std::vector<KeyCode> negative;
  std::vector<KeyCode> positive;
};

// What became of a touch event. Enqueue acts on Deferred alone, which keeps the event for the next
// frame; after the other two the event is finished with.
enum class Applied { Yes,
                     Deferred,
                     Dropped };

std::vector<VirtualInput> DefaultVirtuals() {
  using K = KeyCode;
  return {
      {"Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}},
      {"Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}},
      {"Submit", {}, {K::Return, K::KeypadEnter, K::Space}},
      {"Cancel", {}, {K::Escape}},
  };
}

struct State {
  std::vector<Finger> fingers;      // in the order they went down
  std::vector<PendingTouch> carry;  // events held back to the next frame
  std::set<int> ignored;            // fingers refused while multi-touch is off
  std::vector<Touch> reported;
  bool reportedDirty = true;

  std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
  std::array<bool, std::size_t(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};

  std::vector<VirtualInput> virtuals = DefaultVirtuals();
  std::set<std::string, std::less<>> warnedNames;
};

State& S() {
  static State state;
  return state;
}

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

Finger* FindFinger(int id) {
  for (auto& f : S().fingers) {
    if (f.touch.fingerId == id) return &f;
  }
  return nullptr;
}

bool HasCarry(int id) {
  return std::any_of(S().carry.begin(), S().carry.end(),
                     [id](const PendingTouch& p) { return p.fingerId == id; });
}

// The delta is measured from the start of the frame, not from the previous event: a finger
// starting at x 10 and fed 14, then 12, ends with a delta of 2. Only Stationary turns into Moved,
// so a finger that went down this frame still shows Began however far it slides.
void MoveFinger(Finger& f, glm::vec2 position) {
  f.touch.position = position;
  f.touch.deltaPosition = position - f.framePrev;
  if (f.touch.phase == TouchPhase::Stationary && f.touch.deltaPosition != glm::vec2(0.f)) {
    f.touch.phase = TouchPhase::Moved;
  }
}

Applied ApplyTouch(const PendingTouch& e) {
  State& s = S();
  Finger* f = FindFinger(e.fingerId);
  switch (e.phase) {
    case TouchPhase::Began: {
      if (f) {
        if (Ended(f->touch.phase)) return Applied::Deferred;  // same id again: next frame
        MoveFinger(*f, e.position);                           // a repeated down of a held finger is a move
        return Applied::Yes;
      }
      // A refused finger stays refused until its own lift, even if the first finger has gone or
      // multi-touch is back on, so it cannot turn into a touch halfway through a press.
      if (s.ignored.count(e.fingerId)) return Applied::Dropped;
      if (!Input::multiTouchEnabled() && !s.fingers.empty()) {
        // One finger at a time: wait for a finger that lifts this frame, ignore a second one.
        const bool othersEnding = std::all_of(s.fingers.begin(), s.fingers.end(),
                                              [](const Finger& g) { return Ended(g.touch.phase); });
        if (othersEnding) return Applied::Deferred;
        s.ignored.insert(e.fingerId);
        return Applied::Dropped;
      }
      Finger n;
      n.touch = Touch{e.fingerId, e.position, glm::vec2(0.f), TouchPhase::Began, e.type};
      n.framePrev = e.position;
      s.fingers.push_back(n);
      return Applied::Yes;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!f || Ended(f->touch.phase)) return Applied::Dropped;
      MoveFinger(*f, e.position);
      return Applied::Yes;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // The erase both tests for a refused finger and forgets it, so the next press with this id
      // is judged afresh.
      if (s.ignored.erase(e.fingerId)) return Applied::Dropped;
      if (!f || Ended(f->touch.phase)) return Applied::Dropped;
      if (f->touch.phase == TouchPhase::Began) return Applied::Deferred;  // Began must be seen
      MoveFinger(*f, e.position);
      // Set after MoveFinger, which may have just changed the phase to Moved.
      f->touch.phase = e.phase;
      return Applied::Yes;
  }
  return Applied::Dropped;
}

// Two quick taps fed in one frame as down, up, down, up spread over four frames: Began, Ended,
// Began, Ended. The first up is deferred because Began has to be seen, and the rest wait behind
// it. HasCarry is tested first, so ApplyTouch never sees an event that should still be waiting.
void Enqueue(const PendingTouch& e) {
  State& s = S();
  // Once a finger has held-back events, its later events queue behind them to keep order.
  if (HasCarry(e.fingerId) || ApplyTouch(e) == Applied::Deferred) s.carry.push_back(e);
  s.reportedDirty = true;
}

// The pointer leads into the virtuals vector, so use it at once: a SetAxis call that adds a name
// may move the elements.
const VirtualInput* FindVirtual(std::string_view name) {
  State& s = S();
  for (const auto& v : s.virtuals) {
    if (v.name == name) return &v;
  }
  if (!s.warnedNames.count(name)) {
    s.warnedNames.emplace(name);
    LogWarning("Input: no axis or button named \"" + std::string(name) + "\"");
  }
  return nullptr;
}

template <class Pred>
bool AnyKey(const VirtualInput& v, Pred pred) {
  return std::any_of(v.negative.begin(), v.negative.end(), pred) ||
         std::any_of(v.positive.begin(), v.positive.end(), pred);
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
// Both ends are excluded, as None is no key and Count would index one past the arrays.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

}  // namespace

// --- touches -----------------------------------------------------------------------------

const std::vector<Touch>& Input::touches() {
  State& s = S();
  // Rebuilt only after a feed, a new frame or a multi-touch switch marked it stale. Callers get a
  // reference to this one list, so its contents change under them at the next rebuild.
  if (s.reportedDirty) {
    s.reported.clear();
    for (const auto& f : s.fingers) {
      s.reported.push_back(f.touch);
      if (!s_multiTouch) break;  // switched off while several fingers were down
    }
    s.reportedDirty = false;
  }
  return s.reported;
}

int Input::touchCount() { return int(touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& list = touches();
  if (index < 0 || index >= int(list.size())) {
    LogError("Input.GetTouch: index " + std::to_string(index) + " out of range (touchCount " +
             std::to_string(list.size()) + ")");
    return Touch{};
  }
  return list[std::size_t(index)];
}

void Input::setMultiTouchEnabled(bool on) {
  s_multiTouch = on;
  S().reportedDirty = true;
}

void Input::setMouseAsTouch(bool on) {
  // With the switch off, the button's release no longer reaches the touch side, so a finger held
  // by the mouse has to be cancelled here or it would stay down.
  if (s_mouseAsTouch && !on && S().mouseHeld[0]) {
    FeedTouch(kMouseFinger, TouchPhase::Canceled, s_mousePosition);
  }
  s_mouseAsTouch = on;
}

// --- mouse and keys ----------------------------------------------------------------------

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[std::size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[std::size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[std::size_t(b)]; }

bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().keyHeld[std::size_t(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().keyDown[std::size_t(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().keyUp[std::size_t(k)]; }

// Mouse buttons count as keys here; touches count only through the mouse button that drives them.
bool Input::anyKeyDown() {
  const auto& s = S();
  return std::find(s.keyDown.begin(), s.keyDown.end(), true) != s.keyDown.end() ||
         std::find(s.mouseDown.begin(), s.mouseDown.end(), true) != s.mouseDown.end();
}

// --- virtual axes and buttons ------------------------------------------------------------

float Input::GetAxisRaw(std::string_view axis) {
  const VirtualInput* v = FindVirtual(axis);
  if (!v) return 0.f;
  const bool neg = std::any_of(v->negative.begin(), v->negative.end(), GetKey);
  const bool pos = std::any_of(v->positive.begin(), v->positive.end(), GetKey);
  // Opposite keys cancel out: A with RightArrow gives 1 - 1 = 0, and two keys on the same side
  // still give 1.
  return float(int(pos) - int(neg));
}

bool Input::GetButton(std::string_view button) {
  const VirtualInput* v = FindVirtual(button);
  return v && AnyKey(*v, GetKey);
}

// One key's edge is enough, whatever the others do: pressing Space while Return is held reports a
// new down for "Submit".
bool Input::GetButtonDown(std::string_view button) {
  const VirtualInput* v = FindVirtual(button);
  return v && AnyKey(*v, GetKeyDown);
}

bool Input::GetButtonUp(std::string_view button) {
  const VirtualInput* v = FindVirtual(button);
  return v && AnyKey(*v, GetKeyUp);
}

void Input::SetAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive) {
  State& s = S();
  s.warnedNames.erase(name);
  for (auto& v : s.virtuals) {
    if (v.name == name) {
      v.negative = std::move(negative);
      v.positive = std::move(positive);
      return;
    }
  }
  s.virtuals.push_back({std::move(name), std::move(negative), std::move(positive)});
}

// --- feeding -----------------------------------------------------------------------------

void Input::BeginFrame() {
  State& s = S();
  // Has to precede the loop below, which would turn ended fingers back into Stationary ones.
  std::erase_if(s.fingers, [](const Finger& f) { return Ended(f.touch.phase); });
  for (auto& f : s.fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = glm::vec2(0.f);
    f.framePrev = f.touch.position;
  }
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s_scroll = glm::vec2(0.f);
  s.reportedDirty = true;

  // Events held back last frame go first, in their order, before this frame's feeds.
  std::vector<PendingTouch> carried;
  // The list is emptied before the replay because Enqueue appends to it and queues anything whose
  // finger still has an entry there. Replayed in place, each event would find itself and be held
  // back again. An event can still be deferred anew and then waits one more frame.
  carried.swap(s.carry);
  for (const auto& e : carried) Enqueue(e);
}

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position, TouchType type) {
  ++s_feeds;
  Enqueue(PendingTouch{fingerId, phase, position, type});
}

void Input::FeedMouseMove(glm::vec2 position) {
  // A move that also drives the touch finger counts twice, here and in FeedTouch, so the counter
  // shows that input arrived, not how many events there were.
  ++s_feeds;
  s_mousePosition = position;
  if (s_mouseAsTouch && S().mouseHeld[0]) FeedTouch(kMouseFinger, TouchPhase::Moved, position);
}

void Input::FeedMouseButton(int button, bool down) {
  ++s_feeds;
  if (!ValidButton(button)) return;
  State& s = S();
  const auto b = std::size_t(button);
  if (down == s.mouseHeld[b]) return;  // repeats carry no news
  s.mouseHeld[b] = down;
  (down ? s.mouseDown : s.mouseUp)[b] = true;
  // The touch takes the last fed mouse position, so a backend must feed the move before the
  // button. A click within one frame sets mouseDown and mouseUp together, while its touch ends a
  // frame later.
  if (button == 0 && s_mouseAsTouch) {
    FeedTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, s_mousePosition);
  }
}

void Input::FeedScroll(glm::vec2 delta) {
  ++s_feeds;
  s_scroll += delta;
}

void Input::FeedKey(KeyCode key, bool down) {
  ++s_feeds;
  if (!ValidKey(key)) return;
  State& s = S();
  const auto k = std::size_t(key);
  if (down == s.keyHeld[k]) return;  // key repeat while held
  s.keyHeld[k] = down;
  (down ? s.keyDown : s.keyUp)[k] = true;
}

void Input::Reset() {
  State& s = S();
  s = State{};
  s_touchHardware = false;
  s_mouseAsTouch = true;
  s_multiTouch = true;
  s_mousePresent = true;
  s_mousePosition = glm::vec2(0.f);
  s_scroll = glm::vec2(0.f);
}

}  // namespace engine
