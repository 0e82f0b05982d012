/*
 * Turns an authored call into a real one at the moment it fires: the target handle is resolved,
 * the method is looked up by name in the type registry, and the argument is fitted to the kind the
 * method declares. A failing step is logged and ends that one call, so an event still goes on to
 * its next call and then to the code listeners.
 */
#include "engine/core/PersistentCall.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Returns false and leaves `out` untouched when nothing fits. Only int and float convert into each
// other; a bool is not taken for a number, nor a number for a bool or string.
bool ConvertCallArgument(const CallArgument& in, ArgKind kind, CallArgument& out) {
  switch (kind) {
    // A method without a parameter accepts whatever the event carries and drops it.
    case ArgKind::None: out = std::monostate{}; return true;
    case ArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) {
        out = *i;
        return true;
      }
      if (auto* f = std::get_if<float>(&in)) {
        // The cast cuts toward zero: 2.9 arrives as 2, and -2.9 as -2.
        out = int(*f);
        return true;
      }
      return false;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) {
        out = *f;
        return true;
      }
      if (auto* i = std::get_if<int>(&in)) {
        out = float(*i);
        return true;
      }
      return false;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&in)) {
        out = *s;
        return true;
      }
      return false;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) {
        out = *b;
        return true;
      }
      return false;
  }
  return false;
}

bool PersistentCall::Invoke(const CallArgument& dynamicArgument) const {
  Object* obj = target.get();
  if (!obj) {
    LogWarning("Persistent call '" + method + "': the target is gone");
    return false;
  }
  const TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* type = registry.FindFor(*obj);
  const MethodInfo* m = type ? registry.FindMethod(*type, method) : nullptr;
  if (!m) {
    LogError("Persistent call: " + std::string(type ? type->name : "unregistered type") + " has no method '" +
             method + "'");
    return false;
  }
  // The constant argument wins over the event's own. With neither, monostate goes on, and then
  // only a method of kind None fits.
  const CallArgument& given = std::holds_alternative<std::monostate>(argument) ? dynamicArgument : argument;
  CallArgument converted;
  if (!ConvertCallArgument(given, m->arg, converted)) {
    LogError("Persistent call '" + type->name + "." + method + "': the argument does not fit");
    return false;
  }
  m->invoke(*obj, converted);
  return true;
}

std::uint64_t PersistentEvent::AddListener(Listener listener) { return m_listeners.Add(std::move(listener)); }

std::uint64_t PersistentEvent::AddListener(std::function<void()> listener) {
  // The wrapper drops the argument, so both kinds of listener share one list and RemoveListener
  // works on either id.
  return AddListener(Listener([fn = std::move(listener)](const CallArgument&) { fn(); }));
}

void PersistentEvent::RemoveListener(std::uint64_t id) { m_listeners.Remove(id); }

void PersistentEvent::RemoveAllListeners() { m_listeners.Clear(); }

int PersistentEvent::listenerCount() const { return int(m_listeners.size()); }

void PersistentEvent::Invoke(const CallArgument& argument) {
  const std::size_t calls = m_calls.size();
  // The count is taken first, so a call appended meanwhile waits for the next Invoke; the second
  // test ends the loop if the list shrank.
  for (std::size_t i = 0; i < calls && i < m_calls.size(); ++i) m_calls[i].Invoke(argument);
  m_listeners.Invoke(argument);  // a listener may remove itself or add others
}

}  // namespace engine
