#pragma once
// Engine-internal: activation, destruction callbacks and the per-frame component lists.
// Only the core's own sources include this.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/CallbackList.h"

namespace engine {

class Component;
class GameObject;

struct LifecycleAccess {
  // Brings the subtree's activeInHierarchy to `active` (already including activeSelf and the
  // parent's state), calling Awake/OnEnable or OnDisable. Parents before children.
  static void SetHierarchyActive(GameObject& go, bool active);
  // The effective state the object should have from its own switch and its parent / scene.
  static bool ComputeHierarchyActive(const GameObject& go);
  // Awake (once) and OnEnable for a component just attached to an active object.
  static void ActivateComponent(Component& c);
  static void SetComponentEnabled(Component& c, bool on);

  // Destruction callbacks for a whole subtree, children first; marks it as being destroyed.
  static void RunDestroyCallbacks(GameObject& go);
  static void RunDestroyCallbacks(Component& c);
  // The observers of Component::AddDestroyObserver, told by RunDestroyCallbacks.
  static CallbackList<Component&>& DestroyObservers();
  // Takes the object out of its parent or scene; the caller deletes it.
  static std::unique_ptr<GameObject> Detach(GameObject& go);
  // Takes a component out of its object; the caller deletes it.
  static std::unique_ptr<Component> RemoveComponent(GameObject& go, Component& c);

  // Frame passes over the live components.
  static void RunStart();
  static void RunUpdate();
  static void RunLateUpdate();
  static void RunOnGUI();
  static void ForEachLive(const std::function<void(Component&)>& fn);
  static void RemoveFromLists(Component& c);
  static std::size_t LiveCount();
  static void ClearLists();

  // Runs a component callback, turning an exception into a log line (and a content error
  // into the run's failure).
  static void Guard(Component& c, std::string_view what, const std::function<void()>& fn);

private:
  static void MakeLive(Component& c);
  static void MakeUnlive(Component& c);
  static void Compact();
  static int& SlotIn(Component& c, int list);
  static void AddTo(Component& c, int list);
  static void RemoveFrom(Component& c, int list);
  // Sets m_started and the started mark of the component's step-list entries.
  static void MarkStarted(Component& c);
  template <class Fn> static void Walk(int list, Fn&& fn);
  // Calls the step of every started entry of a step list; runsLast 0 or 1 picks the entries
  // with that mark, -1 takes all.
  static void RunSteps(int list, int runsLast);
};

}  // namespace engine
