#pragma once
// Routines: resumable functions written as C++20 coroutines, started on a component.
//
//   engine::Routine Blink(Ref<GameObject> go) {
//     for (;;) {
//       co_await engine::WaitSeconds{0.5};       // scaled game time
//       if (!go) co_return;
//       go->SetActive(!go->activeSelf());
//     }
//   }
//   RoutineHandle h = component->StartRoutine(Blink(target), "Blink");
//
// Awaitables (frame order in Engine.h):
//   NextFrame          resumes in the next frame, after the Update pass
//   EndOfFrame         resumes at the end of this frame, after rendering
//   WaitSeconds{s}     resumes after the Update pass once s seconds of scaled time have passed
//                      (never in the frame it was started; with timeScale 0 it waits on)
//   WaitRealSeconds{s} the same in real (unscaled) time
//   WaitUntil{pred}    checked after every Update pass until pred() answers true
//   co_await Routine   runs a nested routine to its end, then goes on
//
// A routine's frame belongs to the engine once started. Stopping (by handle, by name, or
// because the owner's object was deactivated or destroyed) destroys the suspended frame:
// its locals' destructors run, nothing leaks. A routine that stops itself, or whose owner is
// destroyed while it runs, is torn down as soon as it next suspends.
// A routine must not capture raw pointers to engine objects across a wait; use Ref<T>.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None,
                      NextFrame,
                      EndOfFrame,
                      ScaledSeconds,
                      RealSeconds,
                      Until,
                      Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;  // time stamp for the seconds waits
  int frame = 0;       // frame in which the wait began
  std::function<bool()> predicate;
};

// Identifies a started routine; never reused, so a stale handle stops nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;  // nested routine being awaited
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return bool(m_handle); }
  // Hands the frame over (the scheduler owns it from then on).
  Handle Release() { return std::exchange(m_handle, {}); }

  // Awaiting a routine runs it as a nested routine.
  bool await_ready() const noexcept { return !m_handle; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

private:
  void Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

namespace detail {
// Fills in the wait of the suspending routine; the scheduler reads it.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise(), WaitKind::ScaledSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise(), WaitKind::RealSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise(), WaitKind::Until, 0);
    h.promise().wait.predicate = predicate;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
