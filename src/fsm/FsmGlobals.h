#pragma once
// Global state-machine variables, shared by every machine and by code.
//
// They come from the content file Resources/FsmGlobals.json:
//   {"variables": {"QNGlobalCurStage": 1, ...}}     (value forms as in FsmValue.h)
// Actions reach them through {"global": name} parameters; code through Instance():
//   fsm::FsmGlobals::Instance().Set("QNGlobalCurStage", 2);
//   FsmVariable* v = fsm::FsmGlobals::Instance().Find("QNGlobalCurStage");  // null if absent
#include <optional>
#include <string>
#include <string_view>

#include "fsm/FsmVariables.h"

namespace fsm {

class FsmGlobals {
public:
  static constexpr const char* kResourceFile = "Resources/FsmGlobals.json";

  static FsmGlobals& Instance();

  // Reads <contentRoot>/Resources/FsmGlobals.json, replacing the current set. A missing file
  // leaves the set empty. Answers "" or the content error.
  std::string Load(const std::string& contentRoot);
  // The same from a text; `file` names it in errors. Throws engine::ContentError.
  void LoadFromText(std::string_view text, const std::string& file);

  FsmVariables& variables() { return m_vars; }
  // The pointer stays valid until the next Load or Reset (code may keep it, as the stage
  // transition keeps "QNGlobalCurStage").
  FsmVariable* Find(std::string_view name) { return m_vars.Find(name); }
  template <class T> std::optional<T> Get(std::string_view name) const { return m_vars.Get<T>(name); }
  // False when there is no such global or it has another type.
  bool Set(std::string_view name, FsmValue value) { return m_vars.Set(name, std::move(value)); }

  void Reset() { m_vars.Clear(); }

private:
  FsmVariables m_vars;
};

}  // namespace fsm
