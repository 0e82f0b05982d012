#pragma once
// How the frame reaches the Update, LateUpdate and OnGUI of components.
//
// Each step has a list of the live components whose type overrides it, in the order they
// became live (Lifecycle.cpp). An entry carries the component and a run function of its
// dynamic type. A run function calls the step for a stretch of
// consecutive entries of its own type, by the type's qualified name: for a registered type
// that is a direct call the compiler may inline, so a scene with many components of one type
// in a row pays for their steps and not for a virtual call each. Types the registry does not
// know run through the virtual call.
//
// An entry whose component has not started yet carries a run that skips it, so a stretch
// never holds one. A run re-reads every entry by index, because a step may add components (the list grows and
// may move) or remove them (their entry becomes a hole, which ends the stretch); it stops at
// the first entry of another type and returns where it stopped. An exception escaping a step
// is reported for that component and the run goes on with the next one.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// The per-frame steps a component type overrides: the frame calls a component only in the steps
// its type overrides. Types the registry does not know take part in all of them.
enum FrameStep : std::uint8_t { kStepUpdate = 1,
                                kStepLateUpdate = 2,
                                kStepOnGUI = 4,
                                kStepAll = 7 };

// The steps T (or a base between Component and T) overrides. A step that cannot be named
// from outside (declared private) counts as overridden.
template <class T> constexpr std::uint8_t FrameStepsOf() {
  std::uint8_t steps = 0;
  if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) steps |= kStepUpdate;
  if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) steps |= kStepLateUpdate;
  if constexpr (!requires { { &T::OnGUI } -> std::same_as<void (Component::*)()>; }) steps |= kStepOnGUI;
  return steps;
}

struct FrameSlot;
// Runs the step for the entry at `from` and those after it (below `to`) while they are of the
// run's own type; answers the index of the first entry it did not take. For LateUpdate,
// `last` 0 or 1 takes only entries whose runsLast() is that, -1 takes all; the other steps
// take all.
using FrameRun = std::size_t (*)(const std::vector<FrameSlot>& items, std::size_t from, std::size_t to, int last);

struct FrameSlot {
  Component* component = nullptr;  // null: a hole left by a removal
  FrameRun run = nullptr;          // null in the lists that are not step lists; detail::SkipNotStarted until Start ran
};

namespace detail {
// The run of an entry whose component has not started yet: it skips that one entry.
std::size_t SkipNotStarted(const std::vector<FrameSlot>& items, std::size_t from, std::size_t to, int last);
}  // namespace detail

struct FrameCalls {
  std::uint8_t steps = kStepAll;
  FrameRun update = nullptr;
  FrameRun lateUpdate = nullptr;
  FrameRun onGUI = nullptr;
};

// The calls for a type the registry does not know: every step, through the virtual table.
extern const FrameCalls kVirtualFrameCalls;

namespace detail {

enum class StepKind { Update,
                      LateUpdate,
                      OnGUI };

// Logs a step's exception (a content error also becomes the run's result).
void ReportStepFailure(Component& c, StepKind step, const std::exception& e);
// The virtual call of a step; Component is incomplete here.
void CallVirtualStep(Component& c, StepKind step);
bool RunsLast(const Component& c);

// The qualified call T::Step() is the final override for an object whose dynamic type is
// exactly T (the registry finds types by exact type). A step T cannot name from outside
// (declared private) goes through the virtual call instead.
template <class T, StepKind S> inline void CallStep(T& t) {
  if constexpr (S == StepKind::Update && requires { t.T::Update(); })
    t.T::Update();
  else if constexpr (S == StepKind::LateUpdate && requires { t.T::LateUpdate(); })
    t.T::LateUpdate();
  else if constexpr (S == StepKind::OnGUI && requires { t.T::OnGUI(); })
    t.T::OnGUI();
  else
    CallVirtualStep(t, S);
}

template <class T, StepKind S>
std::size_t RunSteps(const std::vector<FrameSlot>& items, std::size_t from, std::size_t to, int last) {
  std::size_t i = from;
  for (; i < to; ++i) {
    const FrameSlot& slot = items[i];
    // The first entry is the caller's pick; the stretch goes on while the entries are ours.
    if (slot.run != &RunSteps<T, S> && i != from) break;
    T* t = static_cast<T*>(slot.component);
    if constexpr (S == StepKind::LateUpdate)  // only LateUpdate runs in two rounds
      if (last >= 0 && RunsLast(*t) != (last == 1)) continue;
    try {
      CallStep<T, S>(*t);
    } catch (const std::exception& e) {
      ReportStepFailure(*t, S, e);
    }
  }
  return i;
}

template <class T>
inline constexpr FrameCalls kFrameCallsOf{FrameStepsOf<T>(), &RunSteps<T, StepKind::Update>,
                                          &RunSteps<T, StepKind::LateUpdate>, &RunSteps<T, StepKind::OnGUI>};

}  // namespace detail
}  // namespace engine
