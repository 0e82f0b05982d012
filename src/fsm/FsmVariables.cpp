/*
 * Owns the variables in a list that keeps declaration order, with a name index of raw pointers
 * into it for lookups. Each variable sits in its own allocation, so growing the list leaves those
 * pointers valid.
 */
#include "fsm/FsmVariables.h"

namespace fsm {

FsmVariable& FsmVariables::Declare(std::string name, FsmValue initial) {
  if (FsmVariable* known = Find(name)) {
    // Unlike Set, this accepts another type; the variable keeps its address and place.
    known->value = std::move(initial);
    return *known;
  }
  auto var = std::make_unique<FsmVariable>(FsmVariable{std::move(name), std::move(initial)});
  FsmVariable* raw = var.get();
  m_vars.push_back(std::move(var));
  m_byName.emplace(raw->name, raw);
  return *raw;
}

FsmVariable* FsmVariables::Find(std::string_view name) {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

const FsmVariable* FsmVariables::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

bool FsmVariables::Set(std::string_view name, FsmValue value) {
  FsmVariable* v = Find(name);
  if (!v || v->type() != TypeOf(value)) return false;
  v->value = std::move(value);
  return true;
}

void FsmVariables::Clear() {
  m_byName.clear();
  m_vars.clear();
}

}  // namespace fsm
