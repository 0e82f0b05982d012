#include "engine/core/Instantiate.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/Clone.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/SceneStore.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

std::vector<Handle>& PendingDestroys() {
  static std::vector<Handle> pending;
  return pending;
}

// Attaches a freshly built tree under `parent` (or as a root of the active scene) and wakes
// it up.
GameObject* Place(std::unique_ptr<GameObject> clone, Transform* parent, bool worldPositionStays,
                  const Transform* originalPlacement) {
  GameObject* go = clone.get();
  if (parent) {
    parent->AdoptChild(std::move(clone));
    if (worldPositionStays && originalPlacement) {
      go->transform()->setRotation(originalPlacement->rotation());
      go->transform()->setPosition(originalPlacement->position());
    }
  } else {
    SceneStore::AttachRoot(SceneStore::ActiveId(), std::move(clone));
    if (originalPlacement) {
      go->transform()->setLocalRotation(originalPlacement->rotation());
      go->transform()->setLocalScale(originalPlacement->lossyScale());
      go->transform()->setLocalPosition(originalPlacement->position());
    }
  }
  LifecycleAccess::SetHierarchyActive(*go, LifecycleAccess::ComputeHierarchyActive(*go));
  return go;
}

void DestroyObjectNow(GameObject& go) {
  LifecycleAccess::RunDestroyCallbacks(go);
  std::unique_ptr<GameObject> owned = LifecycleAccess::Detach(go);
  // `owned` empty: a detached object owned by a loader; its owner frees it.
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  try {
    std::unique_ptr<GameObject> clone = detail::CloneTree(original);
    if (!clone) {
      // The tree needs the JSON round trip (detail/Clone.h), which also reports what is wrong.
      nlohmann::json tree = WriteObject(original);
      ReadOptions options{"clone of '" + original.name() + "'", true};
      clone = BuildObject(tree, options, "");
    }
    clone->setName(original.name() + "(Clone)");
    // A root clone takes the original's world placement; under a parent, its local values
    // (from the written tree) unless worldPositionStays.
    const Transform* placement = (!parent || worldPositionStays) ? original.transform() : nullptr;
    return Place(std::move(clone), parent, worldPositionStays, placement);
  } catch (const ContentError& e) {
    LogError(e.what());
    return nullptr;
  }
}

GameObject* Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
  try {
    std::unique_ptr<GameObject> go = tmpl.Build();
    return Place(std::move(go), parent, worldPositionStays, nullptr);
  } catch (const ContentError& e) {
    LogError(e.what());
    return nullptr;
  }
}

Component* detail::MatchingComponent(const GameObject& original, const Component& component, GameObject& clone) {
  // Same position in the same object of the mirrored tree.
  std::vector<int> path;
  const GameObject* owner = component.gameObject();
  for (const GameObject* g = owner; g && g != &original; g = g->parentObject())
    path.insert(path.begin(), g->transform()->GetSiblingIndex());
  GameObject* target = &clone;
  for (int index : path) {
    if (index >= target->transform()->childCount()) return nullptr;
    target = target->transform()->GetChild(index)->gameObject();
  }
  const auto& comps = owner->components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &component)
      return i < target->components().size() ? target->components()[i].get() : nullptr;
  return nullptr;
}

void Destroy(Object* object) {
  if (!object) return;
  if (dynamic_cast<Transform*>(object)) {
    LogError("Destroying a Transform is not allowed; destroy its GameObject");
    return;
  }
  auto& pending = PendingDestroys();
  for (const Handle& h : pending)
    if (h == object->handle()) return;
  pending.push_back(object->handle());
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(*go);
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    LogError("Destroying a Transform is not allowed; destroy its GameObject");
    return;
  }
  Ref<GameObject> go(c->gameObject());
  Ref<Component> self(c);
  LifecycleAccess::RunDestroyCallbacks(*c);
  if (!go || !self) return;
  // Null when a callback removed it meanwhile.
  std::unique_ptr<Component> owned = LifecycleAccess::RemoveComponent(*go.get(), *c);
}

bool IsPendingDestroy(const Object* object) {
  if (!object) return false;
  for (const Handle& h : PendingDestroys())
    if (h == object->handle()) return true;
  return false;
}

void ProcessPendingDestroys() {
  auto& pending = PendingDestroys();
  // Destroys requested by OnDestroy callbacks join this round.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Object* o = Object::Resolve(pending[i]);
    if (o) DestroyImmediate(o);
  }
  pending.clear();
}

}  // namespace engine
