#pragma once
// Creating and destroying objects.
//
// Instantiate clones a live object tree or builds one from a template (Template.h). Cloning
// copies every component's fields into a fresh component (detail/Clone.h), so a clone is
// exactly what saving and loading would give. References inside the cloned tree (fields,
// persistent-call targets) point at the matching clones; references to objects outside the
// tree keep pointing at the originals.
//
// With a parent, the clone becomes its last child: worldPositionStays keeps the original's
// world placement, otherwise its local values are used under the new parent. Without a
// parent it becomes a root of the active scene. The clone is active if the original was
// (activeSelf), and receives Awake/OnEnable at once when active in hierarchy.
//
// Destroy is deferred to the end of the frame's update passes (after LateUpdate, before
// rendering); until then the object is still there. DestroyImmediate tears down at once:
// OnDisable (if it was live) and OnDestroy (if it was awoken) on every component of the
// subtree, children first, then the memory goes and every Ref to it reads empty.
// Destroying a Transform alone is refused (destroy its object).
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Template;
class Transform;

GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// Returns null (and logs) when the template's content is bad.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// Clones the component's object and answers the clone's matching component.
template <class T>
requires std::is_base_of_v<Component, T>
    T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false);

void Destroy(Object* object);
void DestroyImmediate(Object* object);

// Deferred destroys still waiting (the frame loop calls ProcessPendingDestroys after
// LateUpdate; tests may call it directly).
bool IsPendingDestroy(const Object* object);
void ProcessPendingDestroys();

namespace detail {
Component* MatchingComponent(const GameObject& original, const Component& component,
                             GameObject& clone);
}

template <class T>
requires std::is_base_of_v<Component, T>
    T* Instantiate(const T& original, Transform* parent, bool worldPositionStays) {
  GameObject* clone = Instantiate(*original.gameObject(), parent, worldPositionStays);
  if (!clone) return nullptr;
  return static_cast<T*>(detail::MatchingComponent(*original.gameObject(), original, *clone));
}

}  // namespace engine
