#pragma once
// One loosely typed value of an event payload, and the payload itself.
//
// A payload is what a sender hands to every listener of a tag: a short list of numbers, flags,
// texts or object pointers. The list keeps up to four values inline, so sending an empty or a
// small payload allocates nothing (a text of more than 15 bytes is the one exception).
// Receivers read values with Get<T>() (null on a type mismatch) or As<T>(fallback); a type
// mismatch is the sender's and receiver's contract broken, never a crash.
//
// Object pointers (views, bag cells, any other pointer) travel in the `std::any` alternative and
// are read back with exactly the pointer type they were sent as; send a base-class pointer when
// receivers expect the base.
#include <any>
#include <boost/container/small_vector.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Zarn {

class ZRValue {
public:
  using Storage = std::variant<std::monostate, bool, int, float, double, std::string, std::any>;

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
  ZRValue(T* pointer) : m_value(std::any(pointer)) {}

  // Any other value type (a record handed to a panel, for example).
  template <typename T>
  static ZRValue Any(T value) {
    ZRValue v;
    v.m_value = std::any(std::move(value));
    return v;
  }

  bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }

  template <typename T>
  bool Is() const {
    return Get<T>() != nullptr;
  }

  // The value when it holds a T, else null. T is one of bool, int, float, double, std::string,
  // or the exact type of a pointer or value sent through std::any.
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
    const T* v = Get<T>();
    return v ? *v : fallback;
  }

  const Storage& storage() const { return m_value; }

private:
  template <typename T>
  static constexpr bool IsStorageType() {
    return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
           std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
           std::is_same_v<T, std::monostate>;
  }

  Storage m_value;
};

// The payload of an event: an array of loosely typed values, empty when there is none.
using ZREventArgs = boost::container::small_vector<ZRValue, 4>;

}  // namespace Zarn
