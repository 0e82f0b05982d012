/*
 * A cooperative scheduler for coroutines: Start takes over a frame and drives it at once to its
 * first wait, and the two Resume passes later drive the entries whose wait is over. Only the
 * innermost frame of an entry is resumed, and its wait sits in its promise, where the awaitables
 * put it through BeginWait. Because a routine may start or stop others while it runs, entries are
 * merely marked finished during a walk and erased when the outermost walk ends.
 */
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/Routines.h"
#include "engine/platform/Time.h"

namespace engine {
namespace {

// One started routine: a stack of coroutine frames, the outermost first; nested routines
// (co_await Routine) sit above their parent.
struct RoutineEntry {
  std::uint64_t id = 0;
  std::vector<Routine::Handle> stack;
  Handle owner;
  std::string name;
  bool running = false;
  bool stopped = false;   // asked to stop while running; torn down when it suspends
  bool finished = false;  // frames destroyed; the entry waits for removal
};

struct Scheduler {
  // Held by pointer so that an entry keeps its address when a Start inside a routine grows the
  // vector.
  std::vector<std::unique_ptr<RoutineEntry>> entries;
  std::uint64_t nextId = 1;
  // Nesting depth of passes and starts; above 0, Prune must not erase, since callers further up
  // still use indices and references.
  int walking = 0;
};

Scheduler& TheScheduler() {
  static Scheduler* s = new Scheduler;  // never destroyed, like the object table
  return *s;
}

void DestroyFrames(RoutineEntry& e) {
  while (!e.stack.empty()) {
    Routine::Handle h = e.stack.back();
    e.stack.pop_back();
    // Occurs when a routine stops itself and then awaits a nested one: await_suspend has already
    // released the child from its Routine, so nothing else would free it.
    if (Routine::Handle child = h.promise().child) child.destroy();  // attached, never pushed
    h.destroy();
  }
  e.finished = true;
}

void Prune() {
  Scheduler& s = TheScheduler();
  if (s.walking > 0) return;
  std::erase_if(s.entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
}

void ReportFailure(const RoutineEntry& e, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ContentError& ex) {
    Engine::ReportContentError(ex.what());
  } catch (const std::exception& ex) {
    LogError("Routine '" + e.name + "' failed: " + ex.what());
  } catch (...) {
    LogError("Routine '" + e.name + "' failed");
  }
}

// Resumes the innermost frame until the routine waits on something real or ends.
void Drive(RoutineEntry& e) {
  while (!e.stack.empty() && !e.finished) {
    Routine::Handle top = e.stack.back();
    top.promise().wait = RoutineWait{};
    e.running = true;
    top.resume();
    e.running = false;
    // A stop requested during the resume wins over whatever the frame did, even ending or
    // throwing.
    if (e.stopped) {
      DestroyFrames(e);
      return;
    }
    if (top.done()) {
      std::exception_ptr error = top.promise().error;
      e.stack.pop_back();
      top.destroy();
      if (error) {
        ReportFailure(e, error);
        // A failure ends the whole routine: parents are destroyed, not resumed, so they cannot
        // catch what a nested routine threw.
        DestroyFrames(e);
        return;
      }
      continue;  // the parent goes on at once
    }
    if (Routine::Handle child = top.promise().child) {
      // The stack becomes the child's one owner; left set, DestroyFrames would destroy it twice.
      top.promise().child = {};
      e.stack.push_back(child);
      continue;  // a nested routine starts at once
    }
    return;  // waiting
  }
  e.finished = true;
}

bool Ready(const RoutineEntry& e, WaitKind phase) {
  if (e.finished || e.stopped || e.stack.empty()) return false;
  const RoutineWait& w = e.stack.back().promise().wait;
  const int frame = Time::frameCount();
  constexpr double kEpsilon = 1e-9;
  // The end-of-frame pass is decided here alone; in the other pass such a wait falls to `default`.
  // The `<=` lets it resume in the frame it began.
  if (phase == WaitKind::EndOfFrame) return w.kind == WaitKind::EndOfFrame && w.frame <= frame;
  switch (w.kind) {
    case WaitKind::NextFrame: return frame > w.frame;
    // The frame test holds back even WaitSeconds{0} until a later frame. The epsilon absorbs
    // rounding: with `until` 0.5, a clock at 0.4999999999 passes.
    case WaitKind::ScaledSeconds: return frame > w.frame && Time::timeAsDouble() + kEpsilon >= w.until;
    case WaitKind::RealSeconds: return frame > w.frame && Time::unscaledTimeAsDouble() + kEpsilon >= w.until;
    // An empty predicate counts as true, so WaitUntil{} goes on at the next pass instead of
    // hanging.
    case WaitKind::Until: return !w.predicate || w.predicate();
    default: return false;
  }
}

void ResumeReady(WaitKind phase) {
  Scheduler& s = TheScheduler();
  ++s.walking;
  // Routines started during the walk land behind `n`; Start has already driven them.
  const std::size_t n = s.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *s.entries[i];
    if (e.finished) continue;
    if (!Object::Resolve(e.owner)) {
      DestroyFrames(e);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(e, phase);
    } catch (const std::exception& ex) {
      LogError("Routine '" + e.name + "' condition failed: " + ex.what());
      DestroyFrames(e);
      continue;
    }
    if (ready) Drive(e);
  }
  --s.walking;
  Prune();
}

template <class Pred> void StopWhere(Pred&& pred) {
  for (auto& e : TheScheduler().entries) {
    if (e->finished || !pred(*e)) continue;
    // An executing frame cannot be destroyed, so it is flagged and Drive tears it down once resume
    // returns.
    if (e->running) {
      e->stopped = true;
    } else {
      DestroyFrames(*e);
    }
  }
  Prune();
}

}  // namespace

// Suspends the parent without resuming the child. Drive pushes and runs it from its own loop, so
// nested routines do not deepen the native stack.
bool Routine::await_suspend(Handle parent) {
  parent.promise().child = Release();
  parent.promise().wait.kind = WaitKind::Child;
  return true;
}

void detail::BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
  p.wait.kind = kind;
  p.wait.frame = Time::frameCount();
  if (kind == WaitKind::ScaledSeconds) p.wait.until = Time::timeAsDouble() + seconds;
  if (kind == WaitKind::RealSeconds) p.wait.until = Time::unscaledTimeAsDouble() + seconds;
}

// The routine may already have ended when this returns; stopping its handle then does nothing.
RoutineHandle Routines::Start(Component& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  Scheduler& s = TheScheduler();
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = s.nextId++;
  entry->owner = owner.handle();
  entry->name = std::move(name);
  entry->stack.push_back(routine.Release());
  RoutineEntry& e = *entry;
  s.entries.push_back(std::move(entry));
  // Copied now, as Prune below may delete the entry.
  const RoutineHandle handle{e.id};
  ++s.walking;  // keep `e` in place while it runs
  Drive(e);
  --s.walking;
  Prune();
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  if (!handle) return;
  StopWhere([&](const RoutineEntry& e) { return e.id == handle.id; });
}

// Names need not be unique: this stops each routine of the owner that carries the name.
void Routines::StopByName(const Component& owner, std::string_view name) {
  StopWhere([&](const RoutineEntry& e) { return e.owner == owner.handle() && e.name == name; });
}

void Routines::StopAll(const Component& owner) {
  if (TheScheduler().entries.empty()) return;
  StopWhere([&](const RoutineEntry& e) { return e.owner == owner.handle(); });
}

void Routines::ResumeAfterUpdate() { ResumeReady(WaitKind::None); }
void Routines::ResumeEndOfFrame() { ResumeReady(WaitKind::EndOfFrame); }

// Finished entries can linger until Prune, so the vector's size would count too many.
std::size_t Routines::Count() {
  std::size_t n = 0;
  for (auto& e : TheScheduler().entries)
    if (!e->finished) ++n;
  return n;
}

void Routines::Clear() {
  Scheduler& s = TheScheduler();
  for (auto& e : s.entries)
    if (!e->running) DestroyFrames(*e);
  s.entries.clear();
}

}  // namespace engine
