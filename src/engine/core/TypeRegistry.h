#pragma once
// The type registry: every component type content may name, under its class name, with a
// factory and the methods content may bind to (persistent calls, animation events, lookups of
// component kinds by class name). Fields come from the type's Describe (Fields.h).
//
// Registration is explicit, from functions the application calls at start:
//
//   void RegisterEngineTypes(TypeRegistry& r);         // Transform, Camera, ...
//   r.Register<Spinner>("Spinner")
//       .Base<Component>()
//       .Method("Toggle", &Spinner::Toggle)             // void()
//       .Method("SetSpeed", &Spinner::SetSpeed);        // void(float)
//
// Bindable methods take no argument or one int, float, bool or string (std::string,
// const std::string& or std::string_view). Lookups by method name search the type, then its
// registered bases. Types without a default constructor (or abstract bases) register with
// RegisterAbstract: they take part in method lookup but content cannot create them.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameCalls.h"
#include "engine/core/PersistentCall.h"

namespace engine {

class Component;
class Object;

enum class ArgKind { None,
                     Int,
                     Float,
                     String,
                     Bool };

// Converts a call's argument to what a method of `kind` takes (an int and a float convert
// into each other); false when it cannot. Defined with the persistent calls.
bool ConvertCallArgument(const CallArgument& in, ArgKind kind, CallArgument& out);

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Object&, const CallArgument&)> invoke;  // argument already converted
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index base = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::uint8_t frameSteps = kStepAll;
  const FrameCalls* frameCalls = &kVirtualFrameCalls;
  std::vector<MethodInfo> methods;
};

class TypeRegistry;

template <class T> class TypeBuilder {
public:
  TypeBuilder(TypeRegistry& r, TypeInfo& info) : m_registry(r), m_info(info) {}

  template <class B> TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of the type");
    m_info.base = typeid(B);
    return *this;
  }
  TypeBuilder& Method(std::string name, void (T::*fn)()) {
    return Add(std::move(name), ArgKind::None, [fn](T& t, const CallArgument&) { (t.*fn)(); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
    return Add(std::move(name), ArgKind::Int, [fn](T& t, const CallArgument& a) { (t.*fn)(std::get<int>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
    return Add(std::move(name), ArgKind::Float, [fn](T& t, const CallArgument& a) { (t.*fn)(std::get<float>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
    return Add(std::move(name), ArgKind::Bool, [fn](T& t, const CallArgument& a) { (t.*fn)(std::get<bool>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
    return Add(std::move(name), ArgKind::String, [fn](T& t, const CallArgument& a) { (t.*fn)(std::get<std::string>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
    return Add(std::move(name), ArgKind::String, [fn](T& t, const CallArgument& a) { (t.*fn)(std::get<std::string>(a)); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(std::string_view)) {
    return Add(std::move(name), ArgKind::String, [fn](T& t, const CallArgument& a) { (t.*fn)(std::get<std::string>(a)); });
  }
  // Any callable taking (T&) or (T&, const CallArgument&) with a declared argument kind.
  TypeBuilder& MethodFn(std::string name, ArgKind kind, std::function<void(T&, const CallArgument&)> fn) {
    return Add(std::move(name), kind, std::move(fn));
  }

private:
  TypeBuilder& Add(std::string name, ArgKind kind, std::function<void(T&, const CallArgument&)> fn) {
    m_info.methods.push_back(MethodInfo{std::move(name), kind, [fn = std::move(fn)](Object& o, const CallArgument& a) {
                                          fn(dynamic_cast<T&>(o), a);
                                        }});
    return *this;
  }
  TypeRegistry& m_registry;
  TypeInfo& m_info;
};

class TypeRegistry {
public:
  // The registry the engine's loaders use.
  static TypeRegistry& Instance();

  // Registers (or re-registers, replacing) a creatable type.
  template <class T> TypeBuilder<T> Register(std::string name) {
    TypeInfo& info = Add(std::move(name), typeid(T));
    info.frameSteps = FrameStepsOf<T>();
    if constexpr (!std::is_abstract_v<T>) info.frameCalls = &detail::kFrameCallsOf<T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    return TypeBuilder<T>(*this, info);
  }
  template <class T> TypeBuilder<T> RegisterAbstract(std::string name) {
    return TypeBuilder<T>(*this, Add(std::move(name), typeid(T)));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
  // The registered type of a live object (its dynamic type), or null.
  const TypeInfo* FindFor(const Object& object) const;
  // The registered class name of an object's dynamic type, or "" when unregistered.
  std::string_view NameOf(const Object& object) const;

  // Searches the type, then its bases.
  const MethodInfo* FindMethod(const TypeInfo& type, std::string_view method) const;
  // True when `type` is `ancestor` or derives from it through registered bases.
  bool IsA(const TypeInfo& type, std::type_index ancestor) const;

  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;
  void Clear();
  // Moves on at every registration and Clear: what was worked out from the registry (cached
  // lookups, a template's prepared tree) is good while it stays the same.
  std::uint64_t generation() const { return m_generation; }

private:
  TypeInfo& Add(std::string name, std::type_index type);

  std::vector<std::unique_ptr<TypeInfo>> m_types;
  std::unordered_map<std::string, TypeInfo*> m_byName;
  std::unordered_map<std::type_index, TypeInfo*> m_byType;
  std::uint64_t m_generation = 0;
};

// GameObject, Transform, Camera and the other engine-owned types. Safe to call more than once.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
