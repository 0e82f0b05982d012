#pragma once
// The registry of action types by class name. The generic actions register through
// RegisterFsmActions; the game registers its own actions the same way at start:
//
//   fsm::FsmActionRegistry::Instance().Register<QNSetStage>("QNSetStage", "Quillon");
//
// The description of a type's parameters comes from its Params() list (FsmAction.h), so the
// reader, the validator and any listing of actions agree.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fsm/FsmAction.h"
#include "fsm/FsmValue.h"

namespace fsm {

struct FsmParamInfo {
  std::string name;
  std::string kind;  // "int", "float", ..., "object", "eventTarget", "plain bool", ...
  unsigned flags = kParamNone;
};

class FsmActionRegistry {
public:
  struct Entry {
    std::string name;
    std::string category;
    std::function<std::unique_ptr<FsmAction>()> create;
  };

  static FsmActionRegistry& Instance();

  template <class T> void Register(std::string name, std::string category = {}) {
    static_assert(std::is_base_of_v<FsmAction, T>, "Register needs an FsmAction type");
    Add(Entry{std::move(name), std::move(category), [] { return std::make_unique<T>(); }});
  }
  void Add(Entry entry);  // replaces an entry of the same name

  const Entry* Find(std::string_view name) const;
  std::unique_ptr<FsmAction> Create(std::string_view name) const;  // null when unknown
  std::vector<FsmParamInfo> Describe(std::string_view name) const;
  std::vector<const Entry*> All() const;
  void Clear();

private:
  std::vector<std::unique_ptr<Entry>> m_entries;
  std::unordered_map<std::string, Entry*, StringHash, std::equal_to<>> m_byName;
};

// The generic actions of the package (wait, events, activation, variables, tweens, ...).
// Safe to call more than once.
void RegisterFsmActions(FsmActionRegistry& registry);

}  // namespace fsm
