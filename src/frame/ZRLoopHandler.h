#pragma once
// The scheduler's callback: a small comparable delegate taking the delta time in seconds.
//
// Two handlers are equal when they call the same method on the same object (or the same free
// function). The method is kept as its member-pointer bytes, so equality never depends on how
// the call itself is made:
//   ZRLoopHandler(this, &Foo::Tick)        calls through the member pointer;
//   ZRLoopHandler::Bind<&Foo::Tick>(this)  calls Foo::Tick directly (cheaper per call);
// both name the same registration.
#include <cstring>
#include <type_traits>

namespace Zarn {

class ZRLoopHandler {
public:
  ZRLoopHandler() = default;

  // The object may be of a class derived from the method's class.
  template <typename T, typename C>
  requires std::is_base_of_v<C, T>
  ZRLoopHandler(T* object, void (C::*method)(float)) : m_object(static_cast<C*>(object)) {
    StoreKey(method);
    m_invoke = &InvokeMember<C>;
  }

  explicit ZRLoopHandler(void (*function)(float)) {
    StoreKey(function);
    m_invoke = &InvokeFree;
  }

  template <auto Method, typename T>
  static ZRLoopHandler Bind(T* object) {
    using C = typename MethodClass<decltype(Method)>::type;
    static_assert(std::is_base_of_v<C, T>, "Bind<&C::Method>(object) needs an object of C");
    ZRLoopHandler h;
    h.m_object = static_cast<C*>(object);
    h.StoreKey(Method);
    h.m_invoke = &InvokeBound<C, Method>;
    return h;
  }

  // The invokers read the delegate before they call, never after: the scheduler relies on it
  // when a callback moves the list that holds the delegate.
  void operator()(float dlt) const { m_invoke(*this, dlt); }
  explicit operator bool() const { return m_invoke != nullptr; }

  bool operator==(const ZRLoopHandler& other) const {
    return m_object == other.m_object && std::memcmp(m_key, other.m_key, sizeof m_key) == 0;
  }

  const void* object() const { return m_object; }

private:
  // Large enough for a member pointer of a class with single or multiple inheritance.
  static constexpr std::size_t kKeySize = 2 * sizeof(void*);
  using Invoker = void (*)(const ZRLoopHandler&, float);

  template <typename P>
  struct MethodClass;
  template <typename C>
  struct MethodClass<void (C::*)(float)> {
    using type = C;
  };

  template <typename P>
  void StoreKey(P pointer) {
    static_assert(sizeof(P) <= kKeySize, "method pointer too large for ZRLoopHandler");
    std::memcpy(m_key, &pointer, sizeof(P));
  }
  template <typename P>
  P LoadKey() const {
    P pointer;
    std::memcpy(&pointer, m_key, sizeof(P));
    return pointer;
  }

  template <typename T>
  static void InvokeMember(const ZRLoopHandler& h, float dlt) {
    auto method = h.LoadKey<void (T::*)(float)>();
    (static_cast<T*>(h.m_object)->*method)(dlt);
  }
  template <typename T, auto Method>
  static void InvokeBound(const ZRLoopHandler& h, float dlt) {
    (static_cast<T*>(h.m_object)->*Method)(dlt);
  }
  static void InvokeFree(const ZRLoopHandler& h, float dlt) {
    h.LoadKey<void (*)(float)>()(dlt);
  }

  void* m_object = nullptr;
  alignas(void*) unsigned char m_key[kKeySize] = {};
  Invoker m_invoke = nullptr;
};

}  // namespace Zarn
