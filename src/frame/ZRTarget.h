#pragma once
// The owner of bus and scheduler registrations, compared by identity.
//
// An engine object (a component or game object) is identified by its generational handle:
// a registration left behind by a destroyed component never matches a new component that
// the allocator places at the same address. Any other owner is identified by the address of
// its most-derived object, so an owner is the same target whichever of its base classes it
// registers through, and a hook that hears of an engine object's destruction (it has only the
// engine::Object base) names the same target again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace Zarn {

class ZRTarget {
public:
  ZRTarget() = default;
  ZRTarget(std::nullptr_t) {}
  template <typename T>
  ZRTarget(const T* object) : m_address(Normalize(object)), m_object(ObjectId(object)) {}

  // The owner's address (null for no owner); identity of engine objects is their handle.
  const void* address() const { return m_address; }
  friend bool operator==(ZRTarget a, ZRTarget b) {
    return a.m_object == b.m_object && (a.m_object != 0 || a.m_address == b.m_address);
  }

  struct Hash {
    std::size_t operator()(ZRTarget t) const noexcept {
      return t.m_object ? std::hash<std::uint64_t>{}(t.m_object) : std::hash<const void*>{}(t.m_address);
    }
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

  // The engine object's instance id (its handle: slot and generation), or 0 for other owners.
  template <typename T>
  static std::uint64_t ObjectId(const T* object) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      return object ? static_cast<const engine::Object*>(object)->instanceId() : 0;
    } else if constexpr (std::is_polymorphic_v<T>) {
      const auto* o = object ? dynamic_cast<const engine::Object*>(object) : nullptr;
      return o ? o->instanceId() : 0;
    } else {
      return 0;
    }
  }

  const void* m_address = nullptr;
  std::uint64_t m_object = 0;
};

}  // namespace Zarn
