#pragma once
// One loosely typed value of an event payload, and the payload itself.
//
// A payload is what a sender hands to every listener of a tag: a short list of numbers, flags,
// texts or object pointers. The list keeps up to four values inline, so sending an empty or a
// small payload allocates nothing (a text of more than 15 bytes is the one exception).
// Receivers read values with Get<T>() (null on a type mismatch) or As<T>(fallback); a type
// mismatch is the sender's and receiver's contract broken, never a crash.
//
// A pointer to an engine object (a view, a bag cell: any component or game object) travels as
// the object's generational handle. Receivers read it with As<T*>() as any class or interface
// the object is, and get null once the object is gone. Other pointers and values travel in
// the `std::any` alternative and are read back with exactly the type they were sent as.
#include <any>
#include <boost/container/small_vector.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Ref.h"

namespace Zarn {

class ZRValue {
public:
  using Storage = std::variant<std::monostate, bool, int, float, double, std::string,
                               engine::RefBase, std::any>;

  ZRValue() = default;
  ZRValue(std::nullptr_t) {}
  ZRValue(bool v) : m_value(v) {}
  ZRValue(int v) : m_value(v) {}
  ZRValue(float v) : m_value(v) {}
  ZRValue(double v) : m_value(v) {}
  ZRValue(const char* v) : m_value(std::string(v)) {}
  ZRValue(std::string_view v) : m_value(std::string(v)) {}
  ZRValue(std::string v) : m_value(std::move(v)) {}
  template <typename T>
  requires(!std::is_same_v<std::remove_cv_t<T>, char>)
      ZRValue(T* pointer) : m_value(FromPointer(pointer)) {}

  // Any other value type (a record handed to a panel, for example).
  template <typename T>
  static ZRValue Any(T value) {
    return ZRValue(std::in_place_type<std::any>, std::move(value));
  }

  bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }

  template <typename T>
  bool Is() const {
    return Get<T>() != nullptr;
  }

  // The value when it holds a T, else null. T is one of bool, int, float, double, std::string,
  // or the exact type of a value sent through std::any (engine objects: use As<T*>).
  template <typename T>
  const T* Get() const {
    if constexpr (IsStorageType<T>()) {
      return std::get_if<T>(&m_value);
    } else {
      const std::any* any = std::get_if<std::any>(&m_value);
      return any ? std::any_cast<T>(any) : nullptr;
    }
  }

  template <typename T>
  T As(T fallback = T{}) const {
    if constexpr (std::is_pointer_v<T>) {
      using Pointee = std::remove_pointer_t<T>;
      if (const auto* ref = std::get_if<engine::RefBase>(&m_value)) {
        if constexpr (std::is_polymorphic_v<Pointee>) {
          engine::Object* object = ref->object();
          T cast = object ? dynamic_cast<T>(object) : nullptr;
          return cast ? cast : fallback;
        } else {
          return fallback;
        }
      }
    }
    const T* v = Get<T>();
    return v ? *v : fallback;
  }

  const Storage& storage() const { return m_value; }

private:
  template <typename A, typename... Args>
  explicit ZRValue(std::in_place_type_t<A> type, Args&&... args)
      : m_value(type, std::forward<Args>(args)...) {}

  template <typename T>
  static Storage FromPointer(T* pointer) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      return Storage(std::in_place_type<engine::RefBase>,
                     pointer ? pointer->handle() : engine::Handle{});
    } else {
      return Storage(std::in_place_type<std::any>, pointer);
    }
  }

  template <typename T>
  static constexpr bool IsStorageType() {
    return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
           std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
           std::is_same_v<T, engine::RefBase> || std::is_same_v<T, std::monostate>;
  }

  Storage m_value;
};

// The payload of an event: an array of loosely typed values, empty when there is none.
using ZREventArgs = boost::container::small_vector<ZRValue, 4>;

}  // namespace Zarn
