#pragma once
// Ref<T>: the way to hold on to an engine object or component across frames.
//
// A Ref stores a generational Handle (Object.h), never a pointer, so it reads as empty
// (`!ref`, `ref.get() == nullptr`) as soon as its object is destroyed. T may be GameObject,
// any component type, or an interface a component implements (found with dynamic_cast).
//
//   Ref<Camera> cam = go->GetComponent<Camera>();
//   ...next frame...
//   if (cam) cam->setOrthographicSize(5.f);
//
// get() costs one table lookup (and a dynamic_cast for interface types); keep the pointer
// for the rest of the current call, not longer.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// The untyped part, so that serialization can set any Ref through one type.
class RefBase {
public:
  RefBase() = default;
  explicit RefBase(Handle h) : m_handle(h) {}

  Handle handle() const { return m_handle; }
  Object* object() const { return Object::Resolve(m_handle); }
  void reset() { m_handle = {}; }

  friend bool operator==(const RefBase& a, const RefBase& b) { return a.m_handle == b.m_handle; }

protected:
  Handle m_handle;
};

template <class T>
class Ref : public RefBase {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(HandleOf(p)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : RefBase(HandleOf(static_cast<T*>(other.get()))) {}

  // A checked conversion from any object: empty unless `o` is (or implements) a T.
  static Ref FromObject(Object* o) { return Ref(o ? dynamic_cast<T*>(o) : nullptr); }

  T* get() const {
    Object* o = Object::Resolve(m_handle);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(o);  // only ever built from a T
    } else {
      return dynamic_cast<T*>(o);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.m_handle == b.m_handle; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }

private:
  static Handle HandleOf(T* p) {
    if (!p) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<Object*>(p)->handle();
    } else {
      const Object* o = dynamic_cast<const Object*>(p);
      return o ? o->handle() : Handle{};
    }
  }
};

}  // namespace engine
