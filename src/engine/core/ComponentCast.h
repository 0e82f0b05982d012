#pragma once
// Cheap casts of components to the kinds GetComponent asks for.
//
// A dynamic_cast walks the class hierarchy (and compares type names) on every call, and the
// UI asks for the same few kinds of every object every frame. The answer only depends on the
// component's dynamic type and the kind asked for, so it is worked out once per pair and kept:
// every dynamic type gets a dense slot (TypeRegistry::SlotOf), every kind T a table indexed by
// slot holding the offset from the Component to the T inside it, or "not a T".
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

// The dense slot of a dynamic type; the same type_info always gets the same slot.
int TypeSlotOf(const std::type_info& type);

inline constexpr std::intptr_t kCastUnknown = std::numeric_limits<std::intptr_t>::min();
inline constexpr std::intptr_t kCastNone = std::numeric_limits<std::intptr_t>::min() + 1;

template <class T> struct CastTable {
  static inline std::vector<std::intptr_t> offsets;
};

// `c` as a T, or null; `slot` is the slot of c's dynamic type. The engine runs components on
// one thread, so the tables need no lock.
template <class T> T* CastBySlot(Component* c, int slot) {
  std::vector<std::intptr_t>& table = CastTable<T>::offsets;
  if (std::size_t(slot) >= table.size()) table.resize(std::size_t(slot) + 1, kCastUnknown);
  std::intptr_t& entry = table[std::size_t(slot)];
  if (entry == kCastNone) return nullptr;
  if (entry != kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry);
  T* t = dynamic_cast<T*>(c);
  entry = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kCastNone;
  return t;
}

}  // namespace detail
}  // namespace engine
