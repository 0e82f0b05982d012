/*
 * Builds objects, keeps their component list in order and searches the loaded scenes. A new object
 * is first handed to its owner, a parent Transform or the active scene, and only then activated
 * through LifecycleAccess, which runs the component callbacks. Slot 0 of the component list holds
 * the Transform, and the hierarchy walks and scene lookup go through it. The static searches go
 * depth first through the roots of each loaded scene and skip inactive branches.
 */
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/SceneStore.h"

namespace engine {

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    SceneStore::AttachRoot(SceneStore::ActiveId(), std::move(owned));
  }
  // Comes after attaching because activity depends on the parents and on belonging to a loaded
  // scene. The raw pointer stays good since only ownership moved.
  LifecycleAccess::SetHierarchyActive(*go, LifecycleAccess::ComputeHierarchyActive(*go));
  return go;
}

GameObject::GameObject(std::string name) : m_name(std::move(name)) {
  // Goes through AddComponent so that m_transform and slot 0 are set together; the object is not
  // yet active in hierarchy, so no callbacks run here.
  AddComponent(std::make_unique<Transform>());
}

GameObject::~GameObject() {
  // Components before the Transform, whose children go with it.
  while (m_components.size() > 1) m_components.pop_back();
  m_components.clear();
}

void GameObject::setTag(std::string tag) {
  if (!ProjectSettings::HasTag(tag))
    LogError("Tag '" + tag + "' is not defined in ProjectSettings (object '" + m_name + "')");
  m_tag = std::move(tag);
}

void GameObject::setLayer(int layer) {
  // A rejected value such as 32 leaves the previous layer in place, unlike an unknown tag, which
  // is kept.
  if (layer < 0 || layer > 31) {
    LogError("Layer " + std::to_string(layer) + " of '" + m_name + "' is outside 0..31");
    return;
  }
  m_layer = layer;
}

void GameObject::SetActive(bool active) {
  // Setting the same value again must not repeat OnEnable or OnDisable.
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  LifecycleAccess::SetHierarchyActive(*this, LifecycleAccess::ComputeHierarchyActive(*this));
}

Scene GameObject::scene() const {
  const GameObject* root = this;
  while (root->m_transform->parent()) root = root->m_transform->parent()->gameObject();
  return Scene(root->m_sceneId);
}

GameObject* GameObject::parentObject() const {
  // m_transform is null until the constructor has added the first Transform.
  Transform* p = m_transform ? m_transform->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->m_gameObject = this;
  HierarchyChanged();
  // A Transform never joins the end of the list. A second one takes over the state of the first
  // before that one is retired, and `old` keeps the replaced component alive until its destroy
  // callbacks have run.
  if (auto* t = dynamic_cast<Transform*>(c)) {
    if (m_transform) {
      t->TakeOver(*m_transform);
      std::unique_ptr<Component> old = std::move(m_components[0]);
      LifecycleAccess::RunDestroyCallbacks(*old);
      m_components[0] = std::move(component);
    } else {
      m_components.insert(m_components.begin(), std::move(component));
    }
    m_transform = t;
  } else {
    m_components.push_back(std::move(component));
  }
  // On an inactive object the callbacks wait until the object becomes active in hierarchy.
  if (m_activeInHierarchy) LifecycleAccess::ActivateComponent(*c);
  return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  std::unique_ptr<Component> c = TypeRegistry::Instance().Create(typeName);
  if (!c) {
    LogError("AddComponent: no component type '" + std::string(typeName) + "' is registered");
    return nullptr;
  }
  return AddComponent(std::move(c));
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* wanted = registry.Find(typeName);
  if (!wanted) return nullptr;
  // Components of unregistered types are passed over. Derived types match, so asking for
  // "Component" answers a plain Transform in slot 0.
  for (const auto& c : m_components)
    if (const TypeInfo* info = registry.FindFor(*c); info && registry.IsA(*info, wanted->type)) return c.get();
  return nullptr;
}

void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  if (!fn(*this)) return;
  for (const auto& child : m_transform->children()) {
    // Each level wraps fn to remember its last answer, so a false from a grandchild ends the walk
    // at every level above. A skipped inactive child leaves goOn true and its siblings are still
    // visited.
    bool goOn = true;
    child->VisitSubtree(includeInactive, [&](const GameObject& go) {
      goOn = fn(go);
      return goOn;
    });
    if (!goOn) return;
  }
}

namespace {

GameObject* FindIn(GameObject& go, std::string_view name) {
  if (!go.activeInHierarchy()) return nullptr;
  if (go.name() == name) return &go;
  for (const auto& child : go.transform()->children())
    if (GameObject* found = FindIn(*child, name)) return found;
  return nullptr;
}

void CollectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  // With firstOnly, a filled `out` makes the remaining calls return at once, so the caller must
  // pass it in empty.
  if (!go.activeInHierarchy() || (firstOnly && !out.empty())) return;
  if (go.CompareTag(tag)) out.push_back(&go);
  for (const auto& child : go.transform()->children()) CollectTagged(*child, tag, out, firstOnly);
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const std::size_t slash = nameOrPath.find('/');
  for (SceneData* scene : SceneStore::Loaded()) {
    for (const auto& root : scene->roots) {
      if (slash == std::string_view::npos) {
        if (GameObject* found = FindIn(*root, nameOrPath)) return found;
      } else if (root->activeInHierarchy() && root->name() == nameOrPath.substr(0, slash)) {
        // For "Canvas/Panel/OK" the root must be named "Canvas" and its Transform looks up
        // "Panel/OK". A miss or an inactive result moves on to the next root, which may bear the
        // same name.
        Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (SceneData* scene : SceneStore::Loaded())
    for (const auto& root : scene->roots) {
      CollectTagged(*root, tag, out, true);
      if (!out.empty()) return out.front();
    }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (SceneData* scene : SceneStore::Loaded())
    for (const auto& root : scene->roots) CollectTagged(*root, tag, out, false);
  return out;
}

}  // namespace engine
