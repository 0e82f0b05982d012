#pragma once
// Named, typed variables: the locals of one machine, or the global set (FsmGlobals.h).
//
// The set of variables is fixed when a machine is read; a variable keeps its type for life.
// Set with a value of another type is refused (false) so that a content mistake never turns
// an int counter into a string behind the author's back.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fsm/FsmValue.h"

namespace fsm {

struct FsmVariable {
  std::string name;
  FsmValue value;

  VarType type() const { return TypeOf(value); }
  template <class T> const T* As() const { return std::get_if<T>(&value); }
};

class FsmVariables {
public:
  // Adds a variable or, for a known name, replaces its value and type. Answers it.
  FsmVariable& Declare(std::string name, FsmValue initial);
  FsmVariable* Find(std::string_view name);
  const FsmVariable* Find(std::string_view name) const;

  // Typed access for code: none when the name is unknown or holds another type.
  template <class T> std::optional<T> Get(std::string_view name) const {
    const FsmVariable* v = Find(name);
    if (!v) return std::nullopt;
    if (const T* t = v->As<T>()) return *t;
    return std::nullopt;
  }
  // False when the name is unknown or the value's type differs from the variable's.
  bool Set(std::string_view name, FsmValue value);

  std::size_t size() const { return m_vars.size(); }
  const FsmVariable& at(std::size_t i) const { return *m_vars[i]; }
  void Clear();

private:
  std::vector<std::unique_ptr<FsmVariable>> m_vars;  // stable addresses, declaration order
  std::unordered_map<std::string, FsmVariable*, StringHash, std::equal_to<>> m_byName;
};

}  // namespace fsm
