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
// A Ref keeps the handle and the typed pointer it was made from; get() answers the pointer
// only while the handle still resolves (same slot, same generation), so a stale pointer is
// never handed out. get() costs one table lookup and works where T is only forward-declared,
// so headers can keep `Ref<Forward>` members with inline accessors. Keep the pointer for the
// rest of the current call, not longer.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// The untyped part, so that serialization can set any Ref through one type.
class RefBase {
public:
  RefBase() = default;
  // An untyped handle: object() works, a Ref<T> is made with Ref<T>::FromObject(object()).
  explicit RefBase(Handle h) : m_handle(h) {}

  Handle handle() const { return m_handle; }
  Object* object() const { return Object::Resolve(m_handle); }
  void reset() {
    m_handle = {};
    m_ptr = nullptr;
  }

  friend bool operator==(const RefBase& a, const RefBase& b) { return a.m_handle == b.m_handle; }

protected:
  RefBase(Handle h, void* p) : m_handle(h), m_ptr(h ? p : nullptr) {}

  Handle m_handle;
  void* m_ptr = nullptr;  // the T* of Ref<T>, valid while m_handle resolves
};

template <class T>
class Ref : public RefBase {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(HandleOf(p), const_cast<std::remove_const_t<T>*>(p)) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
      Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // A checked conversion from any object: empty unless `o` is (or implements) a T.
  static Ref FromObject(Object* o) { return Ref(o ? dynamic_cast<T*>(o) : nullptr); }

  T* get() const { return Object::Resolve(m_handle) ? static_cast<T*>(m_ptr) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.m_handle == b.m_handle; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }

  // Points the Ref at `o` when it is (or implements) a T; false otherwise (the Ref empties).
  static bool Assign(RefBase* ref, Object* o) {
    T* t = o ? dynamic_cast<T*>(o) : nullptr;
    *static_cast<Ref*>(ref) = Ref(t);
    return t != nullptr;
  }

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
