#pragma once
// Cloning a live object tree by copying field values directly (Instantiate and templates).
//
// Each component of the copy is made by its registered factory and gets its fields from the
// original's through the two components' Describe: the original's fields are listed, then the
// copy's are visited and each takes the value of the field of the same name. The result is
// what writing the tree to JSON and reading it back gives (Serialization.h), without the JSON:
// references to objects and components inside the tree point at their copies (a component by
// its position on its object), references outside keep their target, resource fields keep
// their path and load again, and a value the reader would refuse is not copied.
//
// CloneTree answers null when the tree needs the JSON round trip: a component of a type the
// registry cannot create, a component with a custom entry (its state is more than its fields),
// an unknown tag, or a value outside what its field accepts. The JSON path then gives the same
// result or reports the same content error.
#include <memory>

namespace engine {

class GameObject;

namespace detail {

// A detached copy of `original` (same names, no Awake yet), or null (see above).
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace detail
}  // namespace engine
