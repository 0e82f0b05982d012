// Writing fields and object trees to JSON (the reading half is in Serialization.cpp).
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/CustomEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// Merges a set of lambdas into one overload set for std::visit. WriteValue gives it no catch-all,
// so a new FieldRef alternative with no matching lambda fails to compile there, while
// ResourceCollector ends in a generic lambda and passes over such an alternative silently.
template <class... F> struct WriteVisitor : F... { using F::operator()...; };
template <class... F> WriteVisitor(F...) -> WriteVisitor<F...>;

// Tells WriteRef which objects belong to the tree being written. Where a null IdMap is passed,
// there is no tree and a non-null reference takes the handle form.
class IdMap {
public:
  virtual ~IdMap() = default;
  virtual int IdOf(const GameObject& go) const = 0;  // 0 when outside the written tree
};

// Turns a pointer into its JSON reference. A Camera on the object with id 1 gives {"ref": 1,
// "component": "Camera"}, the object itself gives {"ref": 1}, and a null pointer gives null.
json WriteRef(const Object* o, bool wantObject, const IdMap* ids) {
  if (!o) return nullptr;
  const GameObject* go = dynamic_cast<const GameObject*>(o);
  const Component* c = go ? nullptr : dynamic_cast<const Component*>(o);
  const GameObject* owner = go ? go : (c ? c->gameObject() : nullptr);
  const int id = (owner && ids) ? ids->IdOf(*owner) : 0;
  // The handle is that of the referenced object or component itself, not of the component's owner,
  // so no "component" key is needed beside it.
  if (id == 0) return json{{"handle", json::array({o->handle().index, o->handle().generation})}};
  json out{{"ref", id}};
  // A component is named by its type, so that a Ref<Interface> or a persistent-call target
  // finds the same component again.
  if (c) out["component"] = std::string(TypeRegistry::Instance().NameOf(*c));
  (void)wantObject;
  return out;
}

json WriteValue(const FieldRef& field, const IdMap* ids);

// Bridges Describe and WriteValue: a described field becomes a key of m_out. It holds m_out by
// reference, so the JSON value must outlive the Writer.
class Writer : public FieldVisitor {
public:
  Writer(json& out, const IdMap* ids) : m_out(out), m_ids(ids) {}
  void Visit(std::string_view name, const FieldRef& field) override { m_out[std::string(name)] = WriteValue(field, m_ids); }

private:
  json& m_out;
  const IdMap* m_ids;
};

// Reads the live value behind a FieldRef and calls itself for the parts of lists, maps, optionals
// and records. The same ids are handed down, so a reference nested at depth resolves like one at
// the top.
json WriteValue(const FieldRef& field, const IdMap* ids) {
  return std::visit(
      WriteVisitor{
          [](bool* b) -> json { return *b; },
          [](int* i) -> json { return *i; },
          [](float* f) -> json { return *f; },
          [](double* d) -> json { return *d; },
          [](std::string* s) -> json { return *s; },
          [](glm::vec2* p) -> json { return json::array({p->x, p->y}); },
          [](glm::vec3* p) -> json { return json::array({p->x, p->y, p->z}); },
          [](glm::vec4* p) -> json { return json::array({p->x, p->y, p->z, p->w}); },
          [](const EnumField& e) -> json {
            const int x = e.get(e.ptr);
            // The first entry with the value wins when two names share it. A value without a name,
            // such as 3 where only 1 and 2 are named, goes out as the integer, which the reader
            // also accepts.
            for (const EnumEntry& n : e.names)
              if (n.value == x) return std::string(n.name);
            return x;
          },
          [ids](const ObjectRefField& r) -> json {
            Object* o = r.ref->object();
            // Written as the component itself so that a second component of the same type
            // on one object is kept apart.
            return WriteRef(o, r.wantsGameObject, ids);
          },
          [](const ResourceField& r) -> json { return r.path->empty() ? json(nullptr) : json(*r.path); },
          [ids](PersistentCall* c) -> json {
            json out{{"target", WriteRef(c->target.get(), true, ids)}, {"method", c->method}};
            // A call without an argument leaves "arg" out. Otherwise the JSON type follows the
            // stored alternative, so an int 1 and a string "1" stay distinct.
            std::visit(WriteVisitor{[](std::monostate) {}, [&](const auto& a) { out["arg"] = a; }}, c->argument);
            return out;
          },
          [ids](const ListField& l) -> json {
            // Starts as an array because a default json is null: an empty list has to come out as
            // [], and by the same rule an empty map or record below comes out as {}.
            json out = json::array();
            const std::size_t n = l.size(l.ptr);
            for (std::size_t i = 0; i < n; ++i) out.push_back(WriteValue(l.element(l.ptr, i), ids));
            return out;
          },
          [ids](const MapField& m) -> json {
            json out = json::object();
            for (const std::string& k : m.keys(m.ptr)) out[k] = WriteValue(m.at(m.ptr, k), ids);
            return out;
          },
          [ids](const OptionalField& o) -> json { return o.has(o.ptr) ? WriteValue(o.value(o.ptr), ids) : json(nullptr); },
          [ids](const RecordField& r) -> json {
            json out = json::object();
            Writer w(out, ids);
            r.describe(r.ptr, w);
            return out;
          },
      },
      field.v);
}

// Numbers the whole tree before any of it is written, so that a reference to an object further
// down already has its id. For a root with children A and B, where A has a child C, the ids are
// root 1, A 2, C 3, B 4.
class TreeIds : public IdMap {
public:
  explicit TreeIds(const GameObject& root) { Assign(root); }
  int IdOf(const GameObject& go) const override {
    auto it = m_ids.find(&go);
    return it == m_ids.end() ? 0 : it->second;
  }

private:
  void Assign(const GameObject& go) {
    m_ids.emplace(&go, int(m_ids.size()) + 1);
    for (const auto& child : go.transform()->children()) Assign(*child);
  }
  std::unordered_map<const GameObject*, int> m_ids;
};

// Writes one object and then recurses into its children in sibling order, with the ids shared by
// the whole tree.
json WriteTree(const GameObject& go, const TreeIds& ids) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  json out{{"id", ids.IdOf(go)}, {"name", go.name()}, {"tag", go.tag()}, {"layer", go.layer()}, {"active", go.activeSelf()}};
  json placement = json::object();
  Writer pw(placement, &ids);
  // Transform::Describe serves reading as well and ends by dropping the kept matrices, so writing
  // a tree costs a recalculation at their next use but changes no placement.
  go.transform()->Describe(pw);
  out[registry.NameOf(*go.transform()) == "RectTransform" ? "rect" : "transform"] = std::move(placement);
  json components = json::array();
  for (const auto& c : go.components()) {
    // The transform is also in the component list, but its fields have already gone out under
    // "rect" or "transform".
    if (c.get() == go.transform()) continue;
    const std::string_view name = registry.NameOf(*c);
    // The reader needs a type name to build a component, so an unregistered one stops the write
    // instead of vanishing from the copy.
    if (name.empty()) {
      const Component& unregistered = *c;  // typeid of a named object: the pointer is read once
      throw ContentError("clone of '" + go.name() + "'", "",
                         std::string("component ") + typeid(unregistered).name() + " is not registered");
    }
    json cj{{"type", std::string(name)}};
    Writer w(cj, &ids);
    c->Describe(w);
    if (const auto* custom = dynamic_cast<const ICustomEntry*>(c.get())) {
      // The custom part runs after Describe and only adds keys that are still free, so it cannot
      // replace "type" or a described field. The callback gives its references the same ids as
      // ordinary fields. A result that is not an object is ignored.
      json extra = custom->WriteEntry([&ids](const Object* o) { return WriteRef(o, true, &ids); });
      if (extra.is_object())
        for (auto& [key, value] : extra.items())
          if (!cj.contains(key)) cj[key] = std::move(value);
    }
    components.push_back(std::move(cj));
  }
  out["components"] = std::move(components);
  json children = json::array();
  for (const auto& child : go.transform()->children()) children.push_back(WriteTree(*child, ids));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

namespace {

// Walks fields as WriteValue does but keeps only the resource paths, building the field path on
// the way down. For a list "slots" of records with an "icon", the second record reports
// "slots/1/icon".
class ResourceCollector : public FieldVisitor {
public:
  explicit ResourceCollector(std::vector<ResourceUse>& out, std::string prefix = {}) : m_out(out), m_prefix(std::move(prefix)) {}
  void Visit(std::string_view name, const FieldRef& field) override { Collect(field, m_prefix + std::string(name)); }

private:
  void Collect(const FieldRef& field, const std::string& where) {
    std::visit(WriteVisitor{
                   [&](const ResourceField& r) {
                     // An empty path means no resource is chosen, so there is nothing to check.
                     if (!r.path->empty()) m_out.push_back(ResourceUse{r.type, *r.path, where});
                   },
                   [&](const ListField& l) {
                     const std::size_t n = l.size(l.ptr);
                     for (std::size_t i = 0; i < n; ++i) Collect(l.element(l.ptr, i), where + "/" + std::to_string(i));
                   },
                   [&](const MapField& m) {
                     for (const std::string& k : m.keys(m.ptr)) Collect(m.at(m.ptr, k), where + "/" + k);
                   },
                   [&](const OptionalField& o) {
                     // An optional adds no step to the path: its value is reported under the
                     // field's own name.
                     if (o.has(o.ptr)) Collect(o.value(o.ptr), where);
                   },
                   [&](const RecordField& r) {
                     // The inner collector appends to the same output vector; only its prefix
                     // differs.
                     ResourceCollector inner(m_out, where + "/");
                     r.describe(r.ptr, inner);
                   },
                   [](const auto&) {},
               },
               field.v);
  }
  std::vector<ResourceUse>& m_out;
  std::string m_prefix;
};

}  // namespace

std::vector<ResourceUse> CollectResourcePaths(Component& component) {
  std::vector<ResourceUse> out;
  ResourceCollector collector(out);
  component.Describe(collector);
  return out;
}

json WriteObject(const GameObject& root) {
  TreeIds ids(root);
  return WriteTree(root, ids);
}

// Replaces whatever out held with a new object. With no tree there are no ids, so object
// references inside a record are written as handles.
void WriteRecordFields(const RecordField& record, json& out) { out = WriteValue(FieldRef{record}, nullptr); }

}  // namespace engine
