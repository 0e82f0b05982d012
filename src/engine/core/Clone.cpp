// Cloning object trees by copying field values component by component (detail/Clone.h).
#include "engine/core/detail/Clone.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/CustomEntry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine::detail {
namespace {

// Thrown where the tree needs the JSON round trip; CloneTree turns it into a null answer.
struct NeedsJsonPath {};

// Original object -> its copy, for every object and component of the cloned tree: open
// addressing over the pointers, one allocation for the whole tree.
class CopyMap {
public:
  explicit CopyMap(std::size_t count) {
    const std::size_t capacity = std::bit_ceil(count * 2 + 2);
    m_shift = 64 - std::countr_zero(capacity);
    m_slots.assign(capacity, Slot{});
  }
  void Add(const Object* from, Object* to) {
    std::size_t i = Home(from);
    while (m_slots[i].from) i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = Slot{from, to};
  }
  // The copy of `from`, or null when `from` is not part of the cloned tree.
  Object* Find(const Object* from) const {
    for (std::size_t i = Home(from);; i = (i + 1) & (m_slots.size() - 1)) {
      if (m_slots[i].from == from) return m_slots[i].to;
      if (!m_slots[i].from) return nullptr;
    }
  }

private:
  struct Slot {
    const Object* from = nullptr;
    Object* to = nullptr;
  };
  std::size_t Home(const Object* p) const {
    return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(p)) * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  std::vector<Slot> m_slots;
  int m_shift = 63;
};

// The registered type of a component, looked up once per dynamic type while the registry
// stays the same (a lookup by type_index hashes the type's name).
const TypeInfo* RegisteredType(const Component& c) {
  static const TypeInfo kNotLookedUp;
  static std::vector<const TypeInfo*> bySlot;
  static std::uint64_t generation = 0;
  const TypeRegistry& registry = TypeRegistry::Instance();
  if (generation != registry.generation()) {
    bySlot.clear();
    generation = registry.generation();
  }
  const auto slot = std::size_t(c.typeSlot());
  if (slot >= bySlot.size()) bySlot.resize(slot + 1, &kNotLookedUp);
  if (bySlot[slot] == &kNotLookedUp) bySlot[slot] = registry.FindFor(c);
  return bySlot[slot];
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// True when the JSON writer writes the value as null (which the reader reads as "absent").
bool WritesNull(const FieldRef& field) {
  if (const auto* r = std::get_if<ObjectRefField>(&field.v)) return r->ref->object() == nullptr;
  if (const auto* r = std::get_if<ResourceField>(&field.v)) return r->path->empty();
  if (const auto* o = std::get_if<OptionalField>(&field.v)) return !o->has(o->ptr);
  return false;
}

struct SourceField {
  std::string_view name;
  FieldRef field;
};

class TreeCloner {
public:
  std::unique_ptr<GameObject> Clone(const GameObject& root) {
    const std::size_t count = Count(root);
    m_map = std::make_unique<CopyMap>(count);
    m_pairs.reserve(count);
    std::unique_ptr<GameObject> copy = Skeleton(root);
    // Fields after the whole tree exists, so that references inside it find their copies.
    for (const auto& [from, to] : m_pairs) CopyFields(*from, *to);
    return copy;
  }

  void CopyValue(const FieldRef& from, const FieldRef& to);

private:
  static std::size_t Count(const GameObject& go) {
    std::size_t n = 1 + go.components().size();
    for (const auto& child : go.transform()->children()) n += Count(*child);
    return n;
  }

  std::unique_ptr<GameObject> Skeleton(const GameObject& from);
  void CopyFields(Component& from, Component& to);
  void CopyRecord(const RecordField& from, const RecordField& to);
  Object* Target(Object* original) const {
    Object* copy = m_map->Find(original);
    return copy ? copy : original;
  }

  friend class FieldCopier;
  std::unique_ptr<CopyMap> m_map;
  std::vector<std::pair<Component*, Component*>> m_pairs;  // original, copy; depth first
  std::vector<SourceField> m_source;                       // the original's fields being copied
};

std::unique_ptr<GameObject> TreeCloner::Skeleton(const GameObject& from) {
  if (!ProjectSettings::HasTag(from.tag())) throw NeedsJsonPath{};
  auto go = std::make_unique<GameObject>(from.name());
  if (go->tag() != from.tag()) go->setTag(from.tag());
  go->setLayer(from.layer());
  go->SetActive(from.activeSelf());
  m_map->Add(&from, go.get());

  Transform* placement = from.transform();
  const Transform& placementRef = *placement;  // typeid of a named object: read once
  const TypeInfo* placementType = RegisteredType(*placement);
  // Written as "rect" exactly when the original's is the registered RectTransform; any other
  // kind of Transform is written as a plain one, which the reader may refuse.
  // The factory makes the placement's own type, so the new one is a Transform too.
  if (placementType && placementType->name == "RectTransform") {
    if (!placementType->create) throw NeedsJsonPath{};
    go->AddComponent(placementType->create());
  } else if (typeid(placementRef) != typeid(Transform)) {
    throw NeedsJsonPath{};
  }
  m_pairs.emplace_back(placement, go->transform());
  m_map->Add(placement, go->transform());

  for (const auto& c : from.components()) {
    if (c.get() == placement) continue;
    const TypeInfo* type = RegisteredType(*c);
    // The factory makes c's own type (not a Transform: an object has one, its placement).
    if (!type || !type->create || c->as<ICustomEntry>() || c->as<Transform>()) throw NeedsJsonPath{};
    Component* copy = go->AddComponent(type->create());
    m_pairs.emplace_back(c.get(), copy);
    m_map->Add(c.get(), copy);
  }
  for (const auto& child : placement->children()) go->transform()->AdoptChild(Skeleton(*child));
  return go;
}

class FieldCollector : public FieldVisitor {
public:
  explicit FieldCollector(std::vector<SourceField>& out) : m_out(out) {}
  void Visit(std::string_view name, const FieldRef& field) override { m_out.push_back(SourceField{name, field}); }

private:
  std::vector<SourceField>& m_out;
};

// Visits the copy's fields and gives each the value of the original's field of the same name
// (source entries [begin, end) of the cloner's list; usually met in the same order).
class FieldCopier : public FieldVisitor {
public:
  FieldCopier(TreeCloner& cloner, std::size_t begin, std::size_t end)
      : m_cloner(cloner), m_begin(begin), m_next(begin), m_end(end) {}

  void Visit(std::string_view name, const FieldRef& field) override {
    std::size_t at = m_end;
    if (m_next < m_end && SameName(m_cloner.m_source[m_next].name, name)) {
      at = m_next++;
    } else {
      for (std::size_t i = m_begin; i < m_end; ++i)
        if (SameName(m_cloner.m_source[i].name, name)) at = i;
      if (at == m_end) return;  // the original has no such field: the default stays
      m_next = at + 1;
    }
    // A copy: nested records add to the list while this value is copied.
    const FieldRef source = m_cloner.m_source[at].field;
    m_cloner.CopyValue(source, field);
  }

private:
  TreeCloner& m_cloner;
  std::size_t m_begin, m_next, m_end;
};

void TreeCloner::CopyFields(Component& from, Component& to) {
  const std::size_t begin = m_source.size();
  FieldCollector collect(m_source);
  from.Describe(collect);
  FieldCopier copy(*this, begin, m_source.size());
  to.Describe(copy);
  m_source.resize(begin);
}

void TreeCloner::CopyRecord(const RecordField& from, const RecordField& to) {
  const std::size_t begin = m_source.size();
  FieldCollector collect(m_source);
  from.describe(from.ptr, collect);
  FieldCopier copy(*this, begin, m_source.size());
  to.describe(to.ptr, copy);
  m_source.resize(begin);
}

template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

void TreeCloner::CopyValue(const FieldRef& from, const FieldRef& to) {
  if (from.v.index() != to.v.index()) throw NeedsJsonPath{};
  std::visit(
      [&](const auto& source) {
        using Kind = std::decay_t<decltype(source)>;
        const Kind& target = std::get<Kind>(to.v);
        Overloaded{
            [](PersistentCall* s, PersistentCall* d, TreeCloner& self) {
              d->method = s->method;
              d->argument = s->argument;
              Object* t = s->target.get();
              d->target = t ? Ref<Object>(self.Target(t)) : Ref<Object>();
            },
            [](const EnumField& s, const EnumField& d, TreeCloner&) {
              const int x = s.get(s.ptr);
              for (const EnumEntry& n : d.names)
                if (n.value == x) return d.set(d.ptr, x);
              throw NeedsJsonPath{};  // the reader refuses a value outside the name table
            },
            [](const ObjectRefField& s, const ObjectRefField& d, TreeCloner& self) {
              Object* o = s.ref->object();
              if (!o) return d.ref->reset();
              if (!d.assign(d.ref, self.Target(o))) throw NeedsJsonPath{};
            },
            [](const ResourceField& s, const ResourceField& d, TreeCloner&) {
              if (!s.path->empty() && !Resources::IsSafePath(*s.path)) throw NeedsJsonPath{};
              *d.path = *s.path;
              d.reset(d.asset);
            },
            [](const ListField& s, const ListField& d, TreeCloner& self) {
              const std::size_t n = s.size(s.ptr);
              d.resize(d.ptr, n);
              for (std::size_t i = 0; i < n; ++i) self.CopyValue(s.element(s.ptr, i), d.element(d.ptr, i));
            },
            [](const MapField& s, const MapField& d, TreeCloner& self) {
              d.clear(d.ptr);
              for (const std::string& key : s.keys(s.ptr)) self.CopyValue(s.at(s.ptr, key), d.at(d.ptr, key));
            },
            [](const OptionalField& s, const OptionalField& d, TreeCloner& self) {
              if (!s.has(s.ptr)) return d.reset(d.ptr);
              const FieldRef value = s.value(s.ptr);
              if (WritesNull(value)) return d.reset(d.ptr);  // as JSON: null is "no value"
              self.CopyValue(value, d.emplace(d.ptr));
            },
            [](const RecordField& s, const RecordField& d, TreeCloner& self) { self.CopyRecord(s, d); },
            [](auto* s, auto* d, TreeCloner&) { *d = *s; },  // bool, numbers, strings, vectors
        }(source, target, *this);
      },
      from.v);
  if (to.bounds) {
    const std::optional<double> x = NumberOf(to);
    if (x && !to.bounds->Contains(*x)) throw NeedsJsonPath{};  // the reader reports it
  }
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
  try {
    TreeCloner cloner;
    return cloner.Clone(original);
  } catch (const NeedsJsonPath&) {
    return nullptr;
  }
}

}  // namespace engine::detail
