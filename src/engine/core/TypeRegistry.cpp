/*
 * Holds one TypeInfo per registered name and finds it by name or by C++ type. Add points both maps
 * at entries owned by m_types, and the lookups read those maps. FindMethod and IsA climb from a
 * type to its base through Find. Add and Clear raise m_generation, so results cached from earlier
 * lookups can be recognised as stale.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

namespace detail {
// Slots are never given back: they name C++ types, which outlive every registry reset.
int TypeSlotOf(const std::type_info& type) {
  // The size is read before the insertion, so the first type gets 0 and the second 1; a known type
  // keeps its slot.
  static std::unordered_map<std::type_index, int> slots;
  auto [it, added] = slots.try_emplace(std::type_index(type), int(slots.size()));
  return it->second;
}
}  // namespace detail

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  static const bool reset =
      RegisterReset(
          "engine::TypeRegistry", ResetStage::Engine, [] { TypeRegistry::Instance().Clear(); }, 7);
  (void)reset;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  ++m_generation;
  if (auto it = m_byName.find(name); it != m_byName.end()) {
    TypeInfo& existing = *it->second;
    // The entry is refilled in place, so pointers to it stay valid. The old type's key goes first,
    // or that type would still find this entry.
    m_byType.erase(existing.type);
    existing = TypeInfo{};
    existing.name = name;
    existing.type = type;
    m_byType[type] = &existing;
    return existing;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  m_types.push_back(std::move(info));
  m_byName[std::move(name)] = raw;
  m_byType[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = m_byName.find(std::string(name));
  return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const { return Find(std::type_index(typeid(object))); }

std::string_view TypeRegistry::NameOf(const Object& object) const {
  const TypeInfo* info = FindFor(object);
  return info ? std::string_view(info->name) : std::string_view();
}

const MethodInfo* TypeRegistry::FindMethod(const TypeInfo& type, std::string_view method) const {
  for (const TypeInfo* t = &type; t;) {
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
    if (t->base == typeid(void)) break;
    // An unregistered base makes Find return null, which ends the search.
    t = Find(t->base);
  }
  return nullptr;
}

bool TypeRegistry::IsA(const TypeInfo& type, std::type_index ancestor) const {
  for (const TypeInfo* t = &type; t;) {
    if (t->type == ancestor) return true;
    // Compared before the lookup, so an ancestor that was never itself registered still matches
    // when a registered type names it as its base.
    if (t->base == ancestor) return true;
    if (t->base == typeid(void)) break;
    t = Find(t->base);
  }
  return false;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  if (!info || !info->create) return nullptr;
  return info->create();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : m_types) out.push_back(t.get());
  return out;
}

void TypeRegistry::Clear() {
  ++m_generation;
  m_types.clear();
  m_byName.clear();
  m_byType.clear();
}

}  // namespace engine
