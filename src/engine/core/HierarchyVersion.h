#pragma once
// A count of changes to the shape of the object tree: a child added, removed or moved among
// its siblings, a component added or removed, an object activated or deactivated, a
// component becoming live or stopping (enabled, disabled, destroyed). Placement changes do
// not count. Code that derives lists from the tree (the canvas's graphic list) keeps them
// while the count stays the same.
#include <cstdint>

namespace engine {
namespace detail {
inline std::uint64_t g_hierarchyVersion = 1;
}  // namespace detail

inline std::uint64_t HierarchyVersion() { return detail::g_hierarchyVersion; }
inline void HierarchyChanged() { ++detail::g_hierarchyVersion; }

}  // namespace engine
