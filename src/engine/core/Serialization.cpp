/*
 * Turns JSON into game objects and fills their described fields, throwing a ContentError that
 * carries the JSON path at the first mismatch. Trees are built in two passes: TreeBuilder::Create
 * makes the objects and components and records ids, then ReadFields lets each component describe
 * its fields to a Reader, so a reference may name an object that comes later in the document.
 * Reader hands each matched key to ReadValue, which picks the conversion by the field's kind and
 * recurses into lists, maps, optionals and records. The document must outlive the build, because
 * queued entries point into it.
 */
#include "engine/core/Serialization.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/CustomEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// Builds the text at once, for tree paths that are stored or passed on; Path below is for the
// per-value case. Keys go through JsonPointerToken, while an index is only digits and needs no
// such step.
std::string Child(const std::string& path, std::string_view key) { return path + "/" + JsonPointerToken(key); }
std::string Child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

// A JSON pointer built only when an error needs it: reading walks thousands of values, and
// almost all of them are fine.
class Path {
public:
  // A Path only points at its root string, parent and key, so it must not outlive them. Passing
  // temporaries down the call stack meets this; storing one would not, which is why queued entries
  // keep a plain string.
  explicit Path(const std::string& root) : m_root(&root) {}
  Path(const Path& parent, std::string_view key) : m_parent(&parent), m_key(key) {}
  Path(const Path& parent, std::size_t index) : m_parent(&parent), m_index(index), m_isIndex(true) {}
  Path(const Path& parent, int index) : Path(parent, std::size_t(index)) {}
  Path(const Path&) = delete;

  // Recurses up to the root and appends on the way back: root "/objects/0", then key "pos", then
  // index 1 gives "/objects/0/pos/1".
  std::string str() const {
    if (m_root) return *m_root;
    std::string s = m_parent->str();
    s += '/';
    s += m_isIndex ? std::to_string(m_index) : JsonPointerToken(m_key);
    return s;
  }
  // Implicit on purpose: a Path can be given straight to ContentError, and the string is made only
  // when the throw expression is evaluated.
  operator std::string() const { return str(); }

private:
  const std::string* m_root = nullptr;
  const Path* m_parent = nullptr;
  std::string_view m_key;
  std::size_t m_index = 0;
  bool m_isIndex = false;
};

// Joins several lambdas into one overload set for std::visit. A field kind without a matching
// lambda then fails to compile instead of being ignored at run time.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Resolves {"ref": id, "component": "Type"} and, for clones, {"handle": [index, generation]}.
class RefResolver {
public:
  virtual ~RefResolver() = default;
  // wantObject asks for the GameObject itself when the reference names no component. field may be
  // null, in which case the result is not checked against a field type.
  virtual Object* Resolve(const json& ref, const Path& path, bool wantObject, const ObjectRefField* field) = 0;
};

// Integers pass as well, so 3 and 3.0 read the same.
float ReadNumber(const json& v, const std::string& file, const Path& path) {
  if (!v.is_number()) throw ContentError(file, path, "expected number");
  return v.get<float>();
}

// Accepts "#RRGGBB" or "#RRGGBBAA" in either case and writes out only on success. "#FF8000" gives
// the parts 255, 128, 0 and the default alpha 255, so about (1, 0.5, 0, 1).
bool ParseHexColour(const std::string& s, glm::vec4& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned parts[4] = {0, 0, 0, 255};
  // i stands just before a pair of digits, and i / 2 is the channel. With 7 characters i takes 0,
  // 2 and 4 and reads characters 1-2, 3-4 and 5-6; with 9 characters, i = 6 adds the alpha pair.
  // For "80" the value goes from 8 to 8 * 16 + 0 = 128.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    unsigned value = 0;
    for (int k = 1; k <= 2; ++k) {
      const char c = s[i + k];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= unsigned(c - 'A' + 10);
      else
        return false;
    }
    parts[i / 2] = value;
  }
  out = glm::vec4(parts[0], parts[1], parts[2], parts[3]) / 255.f;
  return true;
}

class Reader;

// Declared ahead because Reader::Visit calls it and it in turn makes a Reader for nested records.
void ReadValue(const FieldRef& field, const json& v, const Path& path, const ReadOptions& opt,
               RefResolver* refs);

// Serves one JSON object and keeps references to all it is given, so it lives no longer than the
// call that made it. The fields must be described before CheckUnknown runs, or every key would
// count as unknown.
class Reader : public FieldVisitor {
public:
  Reader(const json& object, const Path& path, const ReadOptions& opt, RefResolver* refs)
      : m_object(object), m_path(path), m_opt(opt), m_refs(refs) {}

  void Visit(std::string_view name, const FieldRef& field) override {
    auto it = m_object.find(name);
    // A missing key is no error: the field keeps the value it had, which is how defaults survive.
    if (it == m_object.end()) return;
    m_seen.push_back(&it.key());
    ReadValue(field, *it, Path(m_path, name), m_opt, m_refs);
  }

  // Keys the record did not declare are errors; `skip` lists keys the caller handled.
  void CheckUnknown(std::initializer_list<std::string_view> skip = {}) const {
    for (const auto& [key, value] : m_object.items()) {
      // Compares addresses, not text: Visit stored the address of the key inside this same object,
      // and items() yields those same stored keys. The object must therefore not change between
      // the two.
      if (std::find(m_seen.begin(), m_seen.end(), &key) != m_seen.end()) continue;
      bool skipped = false;
      for (std::string_view s : skip) skipped |= (s == key);
      if (!skipped) throw ContentError(m_opt.file, Path(m_path, key), "unknown field");
    }
  }

private:
  const json& m_object;
  const Path& m_path;
  const ReadOptions& m_opt;
  RefResolver* m_refs;
  std::vector<const std::string*> m_seen;  // keys of m_object a field matched
};

// Each nested record gets its own Reader, so unknown keys are caught at every level and reported
// with the full path.
void ReadRecordInto(const RecordField& r, const json& v, const Path& path, const ReadOptions& opt,
                    RefResolver* refs) {
  if (!v.is_object()) throw ContentError(opt.file, path, "expected object");
  Reader reader(v, path, opt, refs);
  r.describe(r.ptr, reader);
  reader.CheckUnknown();
}

// Common entry for fields and call targets. A null refs means the caller has no objects to look
// up, so a reference there is an error and not an empty result.
Object* ResolveRef(const json& v, const Path& path, const ReadOptions& opt, RefResolver* refs, bool wantObject,
                   const ObjectRefField* field) {
  if (!v.is_object() || (!v.contains("ref") && !v.contains("handle")))
    throw ContentError(opt.file, path, "expected {\"ref\": id}");
  if (!refs) throw ContentError(opt.file, path, "references are not allowed here");
  return refs->Resolve(v, path, wantObject, field);
}

CallArgument ReadArgument(const json& v, const Path& path, const ReadOptions& opt) {
  if (v.is_boolean()) return v.get<bool>();
  // Must come before the general number test, which is also true for integers: 3 becomes an int
  // argument, 3.0 a float.
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number()) return v.get<float>();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return std::monostate{};
  throw ContentError(opt.file, path, "expected int, float, string or bool");
}

// "method" is required; "target" and "arg" may be left out. All three members are written on
// success, so nothing of an earlier call remains in a reused one.
void ReadCall(PersistentCall& call, const json& v, const Path& path, const ReadOptions& opt, RefResolver* refs) {
  if (!v.is_object()) throw ContentError(opt.file, path, "expected object");
  for (const auto& [key, value] : v.items())
    if (key != "target" && key != "method" && key != "arg") throw ContentError(opt.file, Path(path, key), "unknown field");
  if (!v.contains("method") || !v["method"].is_string())
    throw ContentError(opt.file, Path(path, "method"), "expected string");
  call.method = v["method"].get<std::string>();
  call.target.reset();
  if (v.contains("target") && !v["target"].is_null()) {
    // Passing true makes a target without a "component" key mean the GameObject itself; with no
    // field given, any object type is accepted.
    Object* target = ResolveRef(v["target"], Path(path, "target"), opt, refs, true, nullptr);
    call.target = Ref<Object>(target);
  }
  call.argument = v.contains("arg") ? ReadArgument(v["arg"], Path(path, "arg"), opt) : CallArgument{};
}

// Checks the JSON type strictly before each store and does not convert between kinds, so "1" is no
// number and 1 is no bool. Containers call this again per element with a longer path.
void ReadValue(const FieldRef& field, const json& v, const Path& path, const ReadOptions& opt,
               RefResolver* refs) {
  const std::string& file = opt.file;
  std::visit(
      Overloaded{
          [&](bool* b) {
            if (!v.is_boolean()) throw ContentError(file, path, "expected bool");
            *b = v.get<bool>();
          },
          [&](int* i) {
            if (!v.is_number_integer()) throw ContentError(file, path, "expected integer");
            // Read as 64 bits first, so that 3000000000 is reported as out of range and not cut
            // down to some other int.
            const auto x = v.get<std::int64_t>();
            if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
              throw ContentError(file, path, "integer out of range");
            *i = int(x);
          },
          [&](float* f) { *f = ReadNumber(v, file, path); },
          [&](double* d) {
            if (!v.is_number()) throw ContentError(file, path, "expected number");
            *d = v.get<double>();
          },
          [&](std::string* s) {
            if (!v.is_string()) throw ContentError(file, path, "expected string");
            *s = v.get<std::string>();
          },
          [&](glm::vec2* p) {
            if (!v.is_array() || v.size() != 2) throw ContentError(file, path, "expected [x, y]");
            *p = glm::vec2(ReadNumber(v[0], file, Path(path, 0)), ReadNumber(v[1], file, Path(path, 1)));
          },
          [&](glm::vec3* p) {
            if (!v.is_array() || (v.size() != 2 && v.size() != 3)) throw ContentError(file, path, "expected [x, y, z]");
            p->x = ReadNumber(v[0], file, Path(path, 0));
            p->y = ReadNumber(v[1], file, Path(path, 1));
            // Two numbers are enough, and z then keeps its value: [1, 2] on a field holding (0, 0,
            // 5) gives (1, 2, 5).
            if (v.size() == 3) p->z = ReadNumber(v[2], file, Path(path, 2));
          },
          [&](glm::vec4* p) {
            // Four-component fields double as colours: a string is read as hex and scaled to 0..1,
            // while an array is stored just as written.
            if (v.is_string()) {
              if (!ParseHexColour(v.get<std::string>(), *p)) throw ContentError(file, path, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
              return;
            }
            if (!v.is_array() || v.size() != 4) throw ContentError(file, path, "expected [r, g, b, a]");
            for (int k = 0; k < 4; ++k) (*p)[k] = ReadNumber(v[k], file, Path(path, std::size_t(k)));
          },
          [&](const EnumField& e) {
            if (v.is_string()) {
              const std::string s = v.get<std::string>();
              // Matching is exact, including case. On a miss the error lists the allowed names, so
              // a typo can be mended from the message alone.
              for (const EnumEntry& n : e.names)
                if (s == n.name) {
                  e.set(e.ptr, n.value);
                  return;
                }
              std::string known;
              for (const EnumEntry& n : e.names) known += (known.empty() ? "" : ", ") + std::string(n.name);
              throw ContentError(file, path, "unknown value '" + s + "' (expected one of " + known + ")");
            }
            if (v.is_number_integer()) {
              const int x = v.get<int>();
              // A number must equal a listed value as well, so a combination or a value between
              // entries is refused.
              for (const EnumEntry& n : e.names)
                if (x == n.value) {
                  e.set(e.ptr, x);
                  return;
                }
              throw ContentError(file, path, "value " + std::to_string(x) + " is not one of the enumeration's");
            }
            throw ContentError(file, path, "expected enumeration name");
          },
          [&](const ObjectRefField& r) {
            if (v.is_null()) {
              r.ref->reset();
              return;
            }
            Object* o = ResolveRef(v, path, opt, refs, r.wantsGameObject, &r);
            // o may be null here: a handle whose object is gone resolves to null, and the field is
            // assigned empty.
            r.assign(r.ref, o);
          },
          [&](const ResourceField& r) {
            if (v.is_null()) {
              r.path->clear();
              r.reset(r.asset);
              return;
            }
            if (!v.is_string()) throw ContentError(file, path, "expected resource path");
            const std::string s = v.get<std::string>();
            if (!s.empty() && !Resources::IsSafePath(s)) throw ContentError(file, path, "unsafe resource path '" + s + "'");
            *r.path = s;
            // The asset is reset together with the path, so one that belonged to the old path does
            // not stay behind. No resource is loaded at this point.
            r.reset(r.asset);
          },
          [&](PersistentCall* c) { ReadCall(*c, v, path, opt, refs); },
          [&](const ListField& l) {
            if (!v.is_array()) throw ContentError(file, path, "expected array");
            // The list gets its final size before any element is asked for, so growing it cannot
            // invalidate an element while it is being read.
            l.resize(l.ptr, v.size());
            for (std::size_t i = 0; i < v.size(); ++i) ReadValue(l.element(l.ptr, i), v[i], Path(path, i), opt, refs);
          },
          [&](const MapField& m) {
            if (!v.is_object()) throw ContentError(file, path, "expected object");
            // Cleared first, so the JSON replaces the map's entries and is not merged with the
            // ones already there.
            m.clear(m.ptr);
            for (const auto& [key, value] : v.items()) ReadValue(m.at(m.ptr, key), value, Path(path, key), opt, refs);
          },
          [&](const OptionalField& o) {
            if (v.is_null()) {
              o.reset(o.ptr);
              return;
            }
            // Keeps the same path, because an optional adds no level to the JSON.
            ReadValue(o.emplace(o.ptr), v, path, opt, refs);
          },
          [&](const RecordField& r) { ReadRecordInto(r, v, path, opt, refs); },
      },
      field.v);
  // The range is checked after the store, so an out-of-range number is already in the field when
  // this throws; callers must discard the half-read object. NumberOf answers nothing for fields it
  // has no number for, and those skip the test.
  if (field.bounds) {
    const std::optional<double> x = NumberOf(field);
    if (x && !field.bounds->Contains(*x)) throw ContentError(file, path, field.bounds->OutOfRange(*x));
  }
}

// --- object trees --------------------------------------------------------------------------

class TreeBuilder : public RefResolver {
public:
  explicit TreeBuilder(const ReadOptions& opt) : m_opt(opt) {}

  // Call Create for every root first and ReadFields once afterwards. Resolve depends on that
  // order: before it, ids from later roots would look dangling.
  std::unique_ptr<GameObject> Create(const json& j, const std::string& path);
  void ReadFields();

  Object* Resolve(const json& ref, const Path& path, bool wantObject, const ObjectRefField* field) override;

private:
  struct Pending {
    Component* component;
    // Points into the caller's document, not at a copy.
    const json* fields;
    std::string path;
    bool isComponentEntry;  // has a "type" key to skip
  };
  const ReadOptions& m_opt;
  // Shared by all Create calls on one builder, so ids must be unique across all roots and
  // references may cross from one root to another.
  std::unordered_map<int, GameObject*> m_ids;
  std::vector<Pending> m_pending;
};

// Create checks against this list first, so a new key read there must be added here too, or files
// using it are refused.
const std::unordered_set<std::string> kObjectKeys{"id", "name", "tag", "layer", "active",
                                                  "transform", "rect", "components", "children"};

// Makes one object and, by recursion, its children, but only queues the field values. The tree is
// held by unique_ptr throughout, so a throw at any depth releases what was built so far.
std::unique_ptr<GameObject> TreeBuilder::Create(const json& j, const std::string& path) {
  const std::string& file = m_opt.file;
  if (!j.is_object()) throw ContentError(file, path, "expected object");
  for (const auto& [key, value] : j.items())
    if (!kObjectKeys.count(key)) throw ContentError(file, Child(path, key), "unknown key");

  std::string name = "GameObject";
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) throw ContentError(file, Child(path, "name"), "expected string");
    name = it->get<std::string>();
  }
  auto go = std::make_unique<GameObject>(std::move(name));
  if (auto it = j.find("id"); it != j.end()) {
    if (!it->is_number_integer()) throw ContentError(file, Child(path, "id"), "expected integer");
    const int id = it->get<int>();
    // Registered before the children are made; emplace answers false when the id is already taken
    // anywhere in the document.
    if (!m_ids.emplace(id, go.get()).second) throw ContentError(file, Child(path, "id"), "duplicate id " + std::to_string(id));
  }
  if (auto it = j.find("tag"); it != j.end()) {
    if (!it->is_string()) throw ContentError(file, Child(path, "tag"), "expected string");
    const std::string tag = it->get<std::string>();
    if (!ProjectSettings::HasTag(tag)) throw ContentError(file, Child(path, "tag"), "unknown tag '" + tag + "'");
    go->setTag(tag);
  }
  if (auto it = j.find("layer"); it != j.end()) {
    int layer = -1;
    if (it->is_number_integer())
      layer = it->get<int>();
    else if (it->is_string())
      layer = ProjectSettings::NameToLayer(it->get<std::string>());
    else
      throw ContentError(file, Child(path, "layer"), "expected layer index or name");
    // Names and numbers share one test: only 0 to 31 passes, so both 32 and a name that maps to a
    // negative index end here.
    if (layer < 0 || layer > 31) throw ContentError(file, Child(path, "layer"), "unknown layer");
    go->setLayer(layer);
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) throw ContentError(file, Child(path, "active"), "expected bool");
    go->SetActive(it->get<bool>());
  }
  const bool hasTransform = j.contains("transform");
  const bool hasRect = j.contains("rect");
  if (hasTransform && hasRect) throw ContentError(file, Child(path, "rect"), "an object has a transform or a rect, not both");
  if (hasRect) {
    std::unique_ptr<Component> rect = TypeRegistry::Instance().Create("RectTransform");
    // A cast of null gives null, so this one test covers both a type the registry could not create
    // and one that is no Transform.
    if (!dynamic_cast<Transform*>(rect.get())) throw ContentError(file, Child(path, "rect"), "RectTransform is not registered");
    go->AddComponent(std::move(rect));
    // transform() is asked again after the component was added, so the queued entry targets the
    // transform the object has from now on. This also happens before children are adopted through
    // it.
    m_pending.push_back({go->transform(), &j["rect"], Child(path, "rect"), false});
  } else if (hasTransform) {
    m_pending.push_back({go->transform(), &j["transform"], Child(path, "transform"), false});
  }
  if (auto it = j.find("components"); it != j.end()) {
    const std::string listPath = Child(path, "components");
    if (!it->is_array()) throw ContentError(file, listPath, "expected array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& cj = (*it)[i];
      const std::string cpath = Child(listPath, i);
      if (!cj.is_object()) throw ContentError(file, cpath, "expected object");
      auto type = cj.find("type");
      if (type == cj.end() || !type->is_string()) throw ContentError(file, Child(cpath, "type"), "expected string");
      const std::string typeName = type->get<std::string>();
      std::unique_ptr<Component> c = TypeRegistry::Instance().Create(typeName);
      if (!c) throw ContentError(file, Child(cpath, "type"), "unknown component type '" + typeName + "'");
      // The transform has its own keys, so listing one among the components is refused; otherwise
      // an object could be given a second one.
      if (dynamic_cast<Transform*>(c.get()))
        throw ContentError(file, Child(cpath, "type"), "'" + typeName + "' goes in \"transform\" or \"rect\"");
      Component* raw = go->AddComponent(std::move(c));
      m_pending.push_back({raw, &cj, cpath, true});
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    const std::string listPath = Child(path, "children");
    if (!it->is_array()) throw ContentError(file, listPath, "expected array");
    for (std::size_t i = 0; i < it->size(); ++i) go->transform()->AdoptChild(Create((*it)[i], Child(listPath, i)));
  }
  return go;
}

// Entries are read in the order they were queued: an object's transform, then its components, then
// its children's. A component may thus be handed a reference to one whose own fields are not read
// yet.
void TreeBuilder::ReadFields() {
  for (const Pending& p : m_pending) {
    if (!p.fields->is_object()) throw ContentError(m_opt.file, p.path, "expected object");
    const Path path(p.path);
    Reader reader(*p.fields, path, m_opt, this);
    p.component->Describe(reader);
    // Only entries from "components" can take over their own reading; a transform or rect does
    // not. The described fields are read before this, and CheckUnknown is skipped afterwards, so
    // the entry has to deal with unknown keys itself.
    auto* custom = p.isComponentEntry ? dynamic_cast<ICustomEntry*>(p.component) : nullptr;
    if (custom) {
      // With wantObject false and no field, a reference without "component" yields the GameObject,
      // and no type check is made; the entry must test what it gets.
      custom->ReadEntry(*p.fields, m_opt.file, p.path, [this](const json& ref, const std::string& at) {
        return Resolve(ref, Path(at), false, nullptr);
      });
    } else if (p.isComponentEntry) {
      reader.CheckUnknown({"type"});
    } else {
      reader.CheckUnknown();
    }
  }
}

// A "handle" takes precedence over "ref". Otherwise the id selects the object, and then the
// "component" key, the field's own type or the object itself decides the result, in that order.
Object* TreeBuilder::Resolve(const json& ref, const Path& path, bool wantObject, const ObjectRefField* field) {
  const std::string& file = m_opt.file;
  for (const auto& [key, value] : ref.items())
    if (key != "ref" && key != "component" && key != "handle") throw ContentError(file, Path(path, key), "unknown key");
  Object* result = nullptr;
  if (ref.contains("handle")) {
    const json& h = ref["handle"];
    // Handles name live objects, so they are accepted only when the options allow it; anywhere
    // else the message mentions just the "ref" form.
    if (!m_opt.allowHandles || !h.is_array() || h.size() != 2 || !h[0].is_number_unsigned() || !h[1].is_number_unsigned())
      throw ContentError(file, Path(path, "handle"), "expected {\"ref\": id}");
    result = Object::Resolve(Handle{h[0].get<std::uint32_t>(), h[1].get<std::uint32_t>()});
    if (!result) return nullptr;  // the original is gone: the clone's field reads empty
  } else {
    const json& idv = ref["ref"];
    if (!idv.is_number_integer()) throw ContentError(file, Path(path, "ref"), "expected integer");
    const int id = idv.get<int>();
    auto it = m_ids.find(id);
    if (it == m_ids.end()) throw ContentError(file, Path(path, "ref"), "dangling reference " + std::to_string(id));
    GameObject* go = it->second;
    if (auto comp = ref.find("component"); comp != ref.end()) {
      if (!comp->is_string()) throw ContentError(file, Path(path, "component"), "expected string");
      const TypeInfo* wanted = TypeRegistry::Instance().Find(comp->get<std::string>());
      if (!wanted) throw ContentError(file, Path(path, "component"), "unknown component type '" + comp->get<std::string>() + "'");
      for (const auto& c : go->components()) {
        const TypeInfo* info = TypeRegistry::Instance().FindFor(*c);
        // IsA also accepts derived types, so naming a base type finds a derived component. The
        // first match in component order wins when there are several.
        if (info && TypeRegistry::Instance().IsA(*info, wanted->type)) {
          result = c.get();
          break;
        }
      }
      if (!result)
        throw ContentError(file, Path(path, "component"),
                           "object " + std::to_string(id) + " has no " + wanted->name);
    } else if (field && !wantObject) {
      // No component was named, so the field itself chooses a fitting one on the object.
      result = field->pick(*go);
      if (!result) throw ContentError(file, path, "object " + std::to_string(id) + " has no component of the field's type");
    } else {
      result = go;
    }
  }
  // Catches a component named explicitly that exists but is of the wrong type for the field;
  // without this it would reach assign.
  if (field && !field->accepts(result)) throw ContentError(file, path, "the referenced object does not fit the field's type");
  return result;
}

}  // namespace

// One builder serves the whole array, which is what lets objects under different roots refer to
// each other. The roots come back detached and owned by the caller, in document order.
std::vector<std::unique_ptr<GameObject>> BuildObjects(const json& objects, const ReadOptions& options,
                                                      const std::string& jsonPath) {
  if (!objects.is_array()) throw ContentError(options.file, jsonPath, "expected array");
  TreeBuilder builder(options);
  std::vector<std::unique_ptr<GameObject>> roots;
  for (std::size_t i = 0; i < objects.size(); ++i) roots.push_back(builder.Create(objects[i], Child(jsonPath, i)));
  builder.ReadFields();
  return roots;
}

// Ids are known only within this one tree, so a "ref" to an object outside it counts as dangling;
// only a handle, where allowed, can reach further.
std::unique_ptr<GameObject> BuildObject(const json& object, const ReadOptions& options, const std::string& jsonPath) {
  TreeBuilder builder(options);
  std::unique_ptr<GameObject> root = builder.Create(object, jsonPath);
  builder.ReadFields();
  return root;
}

// Passes no resolver, so any reference in the record other than null is an error. Fields read
// before an error keep their new values.
void ReadRecordFields(const RecordField& record, const json& value, const ReadOptions& options,
                      const std::string& jsonPath) {
  ReadRecordInto(record, value, Path(jsonPath), options, nullptr);
}

// Turns a parse failure into a ContentError, so callers handle malformed text and wrong content in
// one catch.
json ParseJson(std::string_view text, const std::string& file) {
  json doc;
  JsonParseFailure failure;
  if (!TryParseJson(text, doc, failure)) throw ContentError(file, failure.path, "malformed JSON: " + failure.what);
  return doc;
}

}  // namespace engine
