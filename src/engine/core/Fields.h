#pragma once
// Describing fields once, for every use: JSON read, JSON write, cloning, the content validator.
//
// A component (or any record, e.g. a config asset) lists its fields in Describe:
//
//   void Spinner::Describe(engine::FieldVisitor& v) {
//     Component::Describe(v);
//     v.Field("speed", m_speed);                 // float
//     v.Field("label", m_label);                 // std::string
//     v.Field("offset", m_offset);               // glm::vec2 / vec3 / vec4 (colours: vec4)
//     v.Field("target", m_target);               // Ref<GameObject> or Ref<AnyComponent>
//     v.Field("icon", m_icon);                   // AssetRef<Sprite>: a resource path
//     v.Field("onDone", m_onDone);               // PersistentEvent: list of persistent calls
//     v.Field("steps", m_steps);                 // std::vector<T> of any field kind
//     v.Field("names", m_names);                 // std::map<std::string, T>
//     v.Field("limits", m_limits);               // a struct with its own Describe
//     v.Enum("mode", m_mode, kModeNames);        // enum through a name table
//     v.Field("rate", m_rate, FieldBounds::AtLeast(0));  // a number with declared bounds
//   }
//
// Describe hands out the record's own members under fixed names (string literals), and the
// same list for every object of a type: cloning lists the original's fields, then visits the
// copy's and matches them by name (detail/Clone.h).
//
// Bounds belong to the field: the JSON reader refuses a value outside them with a content
// error naming the file and the JSON path, and the content validator reports it the same way.
//
// Supported value types: bool, int, float, double, std::string, glm::vec2/3/4, enums (Enum),
// Ref<T>, AssetRef<T>, PersistentCall, PersistentEvent, std::vector<T>, std::map<string,T>,
// std::optional<T>, and records with a `void Describe(FieldVisitor&)` member.
// JSON forms are documented in Serialization.h.
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;
class GameObject;
struct FieldRef;

struct EnumEntry {
  const char* name;
  int value;
};

struct EnumField {
  void* ptr;
  int (*get)(const void*);
  void (*set)(void*, int);
  std::span<const EnumEntry> names;
};

// A reference to an object or component of the same file.
struct ObjectRefField {
  RefBase* ref;
  bool (*accepts)(Object*);           // is the object a fit for this Ref<T>?
  bool (*assign)(RefBase*, Object*);  // points the Ref<T> at the object (empty when it does not fit)
  Object* (*pick)(GameObject&);       // the object itself (Ref<GameObject>) or its first T
  bool wantsGameObject;
};

// A resource path (AssetRef<T>).
struct ResourceField {
  std::string* path;
  std::type_index type;
  void* asset;  // the AssetRef, for resetting its cache
  void (*reset)(void*);
};

struct ListField {
  void* ptr;
  std::size_t (*size)(const void*);
  void (*resize)(void*, std::size_t);
  FieldRef (*element)(void*, std::size_t);
};

struct MapField {
  void* ptr;
  std::vector<std::string> (*keys)(const void*);
  FieldRef (*at)(void*, const std::string&);  // inserts a default value when absent
  void (*clear)(void*);
};

struct OptionalField {
  void* ptr;
  bool (*has)(const void*);
  FieldRef (*emplace)(void*);  // makes a value (default) and answers it
  void (*reset)(void*);
  FieldRef (*value)(void*);  // only when has()
};

struct RecordField {
  void* ptr;
  void (*describe)(void*, FieldVisitor&);
};

struct PersistentCall;

// The values a number field accepts (inclusive unless the bound is marked exclusive).
struct FieldBounds {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minExclusive = false;
  bool maxExclusive = false;

  static constexpr FieldBounds Positive() { return {0.0, std::numeric_limits<double>::infinity(), true, false}; }
  static constexpr FieldBounds AtLeast(double low) { return {low}; }
  static constexpr FieldBounds Between(double low, double high) { return {low, high}; }

  bool Contains(double x) const {
    if (x != x) return false;  // NaN is in no range
    if (minExclusive ? !(x > min) : !(x >= min)) return false;
    return maxExclusive ? x < max : x <= max;
  }
  // What a value outside the bounds is told, e.g. "must be > 0".
  std::string Describe() const;
  // The content error's text for a value outside, e.g. "-4 is out of range: must be >= 0".
  std::string OutOfRange(double x) const;
};

struct FieldRef {
  std::variant<bool*, int*, float*, double*, std::string*, glm::vec2*, glm::vec3*, glm::vec4*,
               EnumField, ObjectRefField, ResourceField, PersistentCall*, ListField, MapField,
               OptionalField, RecordField>
      v;
  std::optional<FieldBounds> bounds;  // number fields only
};

// The number a bounded field holds now (int, float or double), or nothing for other kinds.
std::optional<double> NumberOf(const FieldRef& field);

template <class T, class = void> struct FieldTraits;  // specialised below and in other headers

template <class T>
concept DescribableRecord = requires(T& t, FieldVisitor& v) { t.Describe(v); };

template <class T> FieldRef MakeFieldRef(T& value) { return FieldTraits<T>::Make(value); }

class FieldVisitor {
public:
  virtual ~FieldVisitor() = default;

  template <class T> void Field(std::string_view name, T& value) { Visit(name, MakeFieldRef(value)); }

  template <class T>
  requires(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double>) void Field(std::string_view name, T& value, FieldBounds bounds) {
    FieldRef field = MakeFieldRef(value);
    field.bounds = bounds;
    Visit(name, field);
  }

  template <class E, std::size_t N>
  requires std::is_enum_v<E>
  void Enum(std::string_view name, E& value, const EnumEntry (&names)[N]) {
    Visit(name, FieldRef{EnumField{&value,
                                   [](const void* p) { return int(*static_cast<const E*>(p)); },
                                   [](void* p, int x) { *static_cast<E*>(p) = E(x); },
                                   std::span<const EnumEntry>(names, N)}});
  }

  // The one thing a visitor implements.
  virtual void Visit(std::string_view name, const FieldRef& field) = 0;
};

// --- traits --------------------------------------------------------------------------------
#define QN_PLAIN_FIELD(T)                               \
  template <> struct FieldTraits<T> {                   \
    static FieldRef Make(T& v) { return FieldRef{&v}; } \
  };
QN_PLAIN_FIELD(bool)
QN_PLAIN_FIELD(int)
QN_PLAIN_FIELD(float)
QN_PLAIN_FIELD(double)
QN_PLAIN_FIELD(std::string)
QN_PLAIN_FIELD(glm::vec2)
QN_PLAIN_FIELD(glm::vec3)
QN_PLAIN_FIELD(glm::vec4)
#undef QN_PLAIN_FIELD

template <class T> struct FieldTraits<Ref<T>> {
  static FieldRef Make(Ref<T>& r) {
    return FieldRef{ObjectRefField{
        &r, [](Object* o) { return o && dynamic_cast<T*>(o) != nullptr; }, &Ref<T>::Assign,
        [](GameObject& go) -> Object* { return PickFrom(go); }, std::is_same_v<T, GameObject>}};
  }
  static Object* PickFrom(GameObject& go);  // defined in Serialization.h (needs GameObject)
};

template <class T> struct FieldTraits<std::vector<T>> {
  static FieldRef Make(std::vector<T>& v) {
    return FieldRef{ListField{
        &v, [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); },
        [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); },
        [](void* p, std::size_t i) { return MakeFieldRef((*static_cast<std::vector<T>*>(p))[i]); }}};
  }
};

template <class T> struct FieldTraits<std::map<std::string, T>> {
  using M = std::map<std::string, T>;
  static FieldRef Make(M& m) {
    return FieldRef{MapField{&m,
                             [](const void* p) {
                               std::vector<std::string> keys;
                               for (const auto& kv : *static_cast<const M*>(p)) keys.push_back(kv.first);
                               return keys;
                             },
                             [](void* p, const std::string& k) { return MakeFieldRef((*static_cast<M*>(p))[k]); },
                             [](void* p) { static_cast<M*>(p)->clear(); }}};
  }
};

template <class T> struct FieldTraits<std::optional<T>> {
  using O = std::optional<T>;
  static FieldRef Make(O& o) {
    return FieldRef{OptionalField{
        &o, [](const void* p) { return static_cast<const O*>(p)->has_value(); },
        [](void* p) { return MakeFieldRef(static_cast<O*>(p)->emplace()); },
        [](void* p) { static_cast<O*>(p)->reset(); },
        [](void* p) { return MakeFieldRef(**static_cast<O*>(p)); }}};
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<DescribableRecord<T> && !std::is_base_of_v<Object, T>>> {
  static FieldRef Make(T& r) {
    return FieldRef{RecordField{&r, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Describe(v); }}};
  }
};

// Runs a record's Describe through a visitor (components and config records alike).
template <class T> void DescribeRecord(T& record, FieldVisitor& visitor) { record.Describe(visitor); }

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/PersistentCall.h"

namespace engine {

template <class T> Object* FieldTraits<Ref<T>>::PickFrom(GameObject& go) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return &go;
  } else {
    return dynamic_cast<Object*>(go.GetComponent<T>());
  }
}

template <> struct FieldTraits<PersistentCall> {
  static FieldRef Make(PersistentCall& c) { return FieldRef{&c}; }
};
template <> struct FieldTraits<PersistentEvent> {
  static FieldRef Make(PersistentEvent& e) { return MakeFieldRef(e.calls()); }
};

}  // namespace engine
