#pragma once
// GameObject: a named node of a scene with a Transform (or RectTransform) and components.
//
// Ownership: a scene owns its root objects, a Transform owns its children, an object owns its
// components. Code elsewhere keeps Ref<GameObject> across frames; raw pointers are for the
// current call only.
//
// Activity: activeSelf is the object's own switch; activeInHierarchy is true when it and every
// parent are active and it belongs to a loaded scene. Changes of activeInHierarchy call
// Awake (first time) / OnEnable / OnDisable on the components, parents before children.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;
class Scene;

class GameObject final : public Object {
public:
  // A new active root object in the active scene, with a plain Transform.
  static GameObject* Create(std::string name = "GameObject");
  // A new active object under `parent` (a root of the active scene when parent is null).
  static GameObject* Create(std::string name, Transform* parent);

  // A detached object that belongs to no scene (loaders build trees this way before they
  // attach them). Inactive in hierarchy until attached.
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag);  // unknown tags (ProjectSettings) are logged and kept
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void setLayer(int layer);  // 0..31

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  Transform* transform() const { return m_transform; }
  // The scene this object belongs to (invalid while detached).
  Scene scene() const;

  // --- components -------------------------------------------------------------------------
  // Adds a new component. On an active object it receives Awake and OnEnable at once, Start in
  // the next frame. Adding a Transform-derived type (RectTransform) replaces the Transform,
  // keeping children and local placement.
  template <class T, class... Args> T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  // By registered class name (TypeRegistry); null (and a log line) for unknown names.
  Component* AddComponent(std::string_view typeName);
  // The first component whose registered type is `typeName` or derives from it.
  Component* GetComponent(std::string_view typeName) const;

  // First component that is (or implements) T, in order of addition; the Transform comes first.
  template <class T> T* GetComponent() const {
    for (const auto& c : m_components)
      if (auto* t = detail::CastBySlot<T>(c.get(), c->typeSlot())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (auto* t = detail::CastBySlot<T>(c.get(), c->typeSlot())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object, then its parents.
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (T* found = g->GetComponent<T>()) return found;
    return nullptr;
  }
  // The parent's object, or null for a root.
  GameObject* parentObject() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  // --- finding ----------------------------------------------------------------------------
  // An active object in any loaded scene by name, or by path from a root ("Canvas/Panel/OK").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // True from the moment destruction began (OnDisable/OnDestroy are running).
  bool isBeingDestroyed() const { return m_destroying; }

private:
  friend class Transform;
  friend struct LifecycleAccess;
  friend class SceneManager;
  friend struct SceneStore;

  void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_destroying = false;
  int m_sceneId = 0;                 // roots only; children ask their root
  Transform* m_transform = nullptr;  // also m_components[0]
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine

namespace engine {

template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const {
  return m_gameObject->GetComponents<T>();
}

}  // namespace engine

#include "engine/core/Transform.h"
