#pragma once
// The owner of bus and scheduler registrations, compared by identity.
//
// A pointer to a polymorphic object is taken to the address of its most-derived object, so an
// owner is the same target whichever of its base classes it registers through, and a hook
// that hears of an engine object's destruction (it has only the engine::Object base) names
// the same target again.
#include <cstddef>
#include <functional>
#include <type_traits>

namespace Zarn {

class ZRTarget {
public:
  ZRTarget() = default;
  ZRTarget(std::nullptr_t) {}
  template <typename T>
  ZRTarget(const T* object) : m_address(Normalize(object)) {}

  const void* address() const { return m_address; }
  friend bool operator==(ZRTarget a, ZRTarget b) { return a.m_address == b.m_address; }

  struct Hash {
    std::size_t operator()(ZRTarget t) const noexcept { return std::hash<const void*>{}(t.m_address); }
  };

private:
  template <typename T>
  static const void* Normalize(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
      return object ? dynamic_cast<const void*>(object) : nullptr;
    } else {
      return object;
    }
  }

  const void* m_address = nullptr;
};

}  // namespace Zarn
