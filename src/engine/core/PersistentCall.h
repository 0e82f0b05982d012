#pragma once
// Persistent calls: "call method M on target T (with constant argument A)", authored in
// content (button clicks, toggle and slider values, animation and scene events).
//
// JSON form: {"target": {"ref": 4, "component": "QNLevelScene"}, "method": "OnNext", "arg": 2}
// The method is looked up by name among the bindable methods of the target's type and its
// bases (TypeRegistry.h). "arg" is optional; an int, float, string or bool. A call without a
// constant argument passes the event's own argument (a slider's value) when the method takes
// one.
//
// PersistentEvent = the authored calls plus listeners added from code. Invoke runs the calls
// in order, then the listeners. Listeners may be added or removed while the event runs:
// removed ones are skipped at once, added ones run from the next Invoke.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"

namespace engine {

using CallArgument = std::variant<std::monostate, int, float, std::string, bool>;

struct PersistentCall {
  Ref<Object> target;
  std::string method;
  CallArgument argument;  // monostate: none

  // False (and a log line) when the target is gone or has no such method, or the argument
  // does not fit the method.
  bool Invoke(const CallArgument& dynamicArgument = {}) const;
};

class PersistentEvent {
public:
  using Listener = std::function<void(const CallArgument&)>;

  std::vector<PersistentCall>& calls() { return m_calls; }
  const std::vector<PersistentCall>& calls() const { return m_calls; }

  std::uint64_t AddListener(Listener listener);
  std::uint64_t AddListener(std::function<void()> listener);
  void RemoveListener(std::uint64_t id);
  void RemoveAllListeners();
  int listenerCount() const;

  void Invoke(const CallArgument& argument = {});

private:
  std::vector<PersistentCall> m_calls;
  CallbackList<const CallArgument&> m_listeners;
};

}  // namespace engine
