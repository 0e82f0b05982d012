/*
 * Maps action class names to factories and answers three questions from them: whether a name is
 * known, what a fresh action looks like, and which parameters it takes. The vector owns the
 * entries in order of first registration; the map holds plain pointers into them for lookup by
 * name, so the two must change together. A description is made by creating a throwaway action and
 * walking its Params() list.
 */
#include "fsm/FsmActionRegistry.h"

#include "engine/core/ResetRegistry.h"

namespace fsm {

const char* ParamKindName(const FsmParamRef& ref) {
  // Indexed by the variant's alternative, so the order must follow FsmParamRef: FsmEventTarget* is
  // index 7, "eventTarget", and int* is index 11, "plain int".
  static constexpr const char* kNames[] = {"int", "float", "bool", "string",
                                           "vec2", "vec3", "object", "eventTarget",
                                           "int list", "float list", "string list",
                                           "plain int", "plain float", "plain bool", "plain string"};
  return kNames[ref.index()];
}

FsmActionRegistry& FsmActionRegistry::Instance() {
  static FsmActionRegistry registry;
  static const bool reset =
      engine::RegisterReset(
          "fsm::FsmActionRegistry", engine::ResetStage::Packages, [] { Instance().Clear(); }, 2);
  (void)reset;
  return registry;
}

void FsmActionRegistry::Add(Entry entry) {
  // Assigning into the existing Entry keeps its address, so pointers from Find stay good and All()
  // keeps its order.
  if (auto it = m_byName.find(entry.name); it != m_byName.end()) {
    *it->second = std::move(entry);
    return;
  }
  m_entries.push_back(std::make_unique<Entry>(std::move(entry)));
  m_byName.emplace(m_entries.back()->name, m_entries.back().get());
}

const FsmActionRegistry::Entry* FsmActionRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

std::unique_ptr<FsmAction> FsmActionRegistry::Create(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->create() : nullptr;
}

std::vector<FsmParamInfo> FsmActionRegistry::Describe(std::string_view name) const {
  struct Lister : FsmParamVisitor {
    std::vector<FsmParamInfo> out;
    void Visit(std::string_view n, FsmParamRef ref, unsigned flags) override {
      out.push_back(FsmParamInfo{std::string(n), ParamKindName(ref), flags});
    }
  } lister;
  if (auto action = Create(name)) action->Params(lister);
  return std::move(lister.out);
}

std::vector<const FsmActionRegistry::Entry*> FsmActionRegistry::All() const {
  std::vector<const Entry*> out;
  for (const auto& e : m_entries) out.push_back(e.get());
  return out;
}

void FsmActionRegistry::Clear() {
  // The map goes first, since its pointers lead into entries the vector owns.
  m_byName.clear();
  m_entries.clear();
}

}  // namespace fsm
