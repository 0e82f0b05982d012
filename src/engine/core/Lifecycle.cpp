#include "engine/core/detail/Lifecycle.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/Routines.h"
#include "engine/core/detail/SceneStore.h"
#include "engine/platform/Time.h"

namespace engine {
namespace {

// The components that take part in the frame passes, in the order they became live: all of
// them (application notifications), those still waiting for Start, and one list per step
// with only the components whose type overrides that step, so that a frame costs what the
// scene's components actually do. Removal during a pass leaves a hole (nullptr) that is
// compacted once no pass runs; additions go to the end and are not reached by the pass that is
// running.
enum ListId { kLiveList,
              kStartList,
              kUpdateList,
              kLateList,
              kGuiList,
              kListCount };

struct FrameList {
  std::vector<Component*> items;
  std::size_t holes = 0;
};

struct FrameLists {
  FrameList lists[kListCount];
  int walking = 0;
};

FrameLists& Lists() {
  static FrameLists* lists = new FrameLists;  // never destroyed, like the object table
  return *lists;
}

void ReportFailure(Component& c, std::string_view what, const std::exception& e);

// Runs one callback; an exception is logged and the pass goes on.
template <class Fn> inline void Call(Component& c, std::string_view what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportFailure(c, what, e);
  }
}

void ReportFailure(Component& c, std::string_view what, const std::exception& e) {
  if (dynamic_cast<const ContentError*>(&e)) {
    Engine::ReportContentError(e.what());
    return;
  }
  std::string owner = c.gameObject() ? c.gameObject()->name() : std::string("?");
  LogError(std::string(what) + " of " + std::string(TypeRegistry::Instance().NameOf(c)) + " on '" +
           owner + "' failed: " + e.what());
}

}  // namespace

int& LifecycleAccess::SlotIn(Component& c, int list) {
  return list == kLiveList ? c.m_liveIndex : c.m_stepIndex[list - 1];
}

void LifecycleAccess::AddTo(Component& c, int list) {
  int& slot = SlotIn(c, list);
  if (slot >= 0) return;
  FrameList& l = Lists().lists[list];
  slot = int(l.items.size());
  l.items.push_back(&c);
}

void LifecycleAccess::RemoveFrom(Component& c, int list) {
  int& slot = SlotIn(c, list);
  if (slot < 0) return;
  FrameList& l = Lists().lists[list];
  if (std::size_t(slot) < l.items.size() && l.items[std::size_t(slot)] == &c) {
    l.items[std::size_t(slot)] = nullptr;
    ++l.holes;
  }
  slot = -1;
}

void LifecycleAccess::Compact() {
  FrameLists& all = Lists();
  if (all.walking > 0) return;
  for (int list = 0; list < kListCount; ++list) {
    FrameList& l = all.lists[list];
    if (l.holes == 0) continue;
    std::size_t out = 0;
    for (Component* c : l.items) {
      if (!c) continue;
      SlotIn(*c, list) = int(out);
      l.items[out++] = c;
    }
    l.items.resize(out);
    l.holes = 0;
  }
}

template <class Fn> void LifecycleAccess::Walk(int list, Fn&& fn) {
  FrameLists& all = Lists();
  Compact();
  const std::vector<Component*>& items = all.lists[list].items;
  const std::size_t n = items.size();
  ++all.walking;
  for (std::size_t i = 0; i < n; ++i) {
    if (Component* c = items[i]) fn(*c);
  }
  --all.walking;
  Compact();
}

void LifecycleAccess::Guard(Component& c, std::string_view what, const std::function<void()>& fn) {
  Call(c, what, fn);
}

void LifecycleAccess::MakeLive(Component& c) {
  if (c.m_live) return;
  c.m_live = true;
  c.m_liveFrame = Time::frameCount();
  if (c.m_frameCallbacks && c.m_liveIndex < 0) {
    if (c.m_steps == 0xFF) {
      const TypeInfo* type = TypeRegistry::Instance().FindFor(c);
      c.m_steps = type ? type->frameSteps : std::uint8_t(kStepAll);
    }
    AddTo(c, kLiveList);
    if (!c.m_started) AddTo(c, kStartList);
    if (c.m_steps & kStepUpdate) AddTo(c, kUpdateList);
    if (c.m_steps & kStepLateUpdate) AddTo(c, kLateList);
    if (c.m_steps & kStepOnGUI) AddTo(c, kGuiList);
  }
  Call(c, "OnEnable", [&] { c.OnEnable(); });
}

void LifecycleAccess::MakeUnlive(Component& c) {
  if (!c.m_live) return;
  c.m_live = false;
  RemoveFromLists(c);
  Call(c, "OnDisable", [&] { c.OnDisable(); });
}

void LifecycleAccess::RemoveFromLists(Component& c) {
  if (c.m_liveIndex < 0) return;
  for (int list = 0; list < kListCount; ++list) RemoveFrom(c, list);
  // Holes are compacted before and after the next pass; removing many components between
  // passes (a scene unload) stays linear.
  const FrameList& live = Lists().lists[kLiveList];
  if (live.holes > 64 && live.holes * 2 > live.items.size()) Compact();
}

bool LifecycleAccess::ComputeHierarchyActive(const GameObject& go) {
  if (!go.m_activeSelf || go.m_destroying) return false;
  if (const Transform* t = go.m_transform; t && t->parent()) return t->parent()->gameObject()->m_activeInHierarchy;
  const SceneData* scene = go.m_sceneId ? SceneStore::Get(go.m_sceneId) : nullptr;
  return scene && scene->loaded;
}

void LifecycleAccess::ActivateComponent(Component& c) {
  GameObject* go = c.m_gameObject;
  Ref<Component> self(&c);
  if (!c.m_awoken) {
    c.m_awoken = true;
    Call(c, "Awake", [&] { c.Awake(); });
    if (!self) return;
  }
  if (c.m_enabled && go->m_activeInHierarchy && !c.m_destroyed) MakeLive(c);
}

void LifecycleAccess::SetComponentEnabled(Component& c, bool on) {
  if (c.m_enabled == on) return;
  c.m_enabled = on;
  GameObject* go = c.m_gameObject;
  if (!go || !go->m_activeInHierarchy || c.m_destroyed) return;
  if (on) {
    ActivateComponent(c);
  } else {
    MakeUnlive(c);
  }
}

void LifecycleAccess::SetHierarchyActive(GameObject& go, bool active) {
  if (go.m_activeInHierarchy == active) return;
  go.m_activeInHierarchy = active;
  Ref<GameObject> self(&go);

  std::vector<Ref<Component>> components;
  components.reserve(go.m_components.size());
  for (const auto& c : go.m_components) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c) continue;
    if (!self || go.m_activeInHierarchy != active) return;  // changed again by a callback
    if (active) {
      ActivateComponent(*c);
    } else {
      Routines::StopAll(*c);
      MakeUnlive(*c);
    }
  }
  if (!self || go.m_activeInHierarchy != active) return;

  std::vector<Ref<GameObject>> children;
  for (const auto& child : go.m_transform->children()) children.emplace_back(child.get());
  for (const Ref<GameObject>& ref : children) {
    GameObject* child = ref.get();
    if (!child || !self) continue;
    if (child->m_transform->parent() != go.m_transform) continue;  // moved away meanwhile
    SetHierarchyActive(*child, active && child->m_activeSelf && !child->m_destroying);
  }
}

void LifecycleAccess::RunDestroyCallbacks(Component& c) {
  if (c.m_destroyed) return;
  c.m_destroyed = true;
  Routines::StopAll(c);
  MakeUnlive(c);
  if (c.m_awoken) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
  DestroyObservers().ForEach(
      [&](const Component::DestroyObserver& observer) { Call(c, "destroy observer", [&] { observer(c); }); });
  RemoveFromLists(c);
}

void LifecycleAccess::RunDestroyCallbacks(GameObject& go) {
  if (go.m_destroying) return;
  go.m_destroying = true;
  // Children first. A callback may destroy or move further objects; the snapshot of Refs
  // keeps the walk safe.
  std::vector<Ref<GameObject>> children;
  for (const auto& child : go.m_transform->children()) children.emplace_back(child.get());
  for (const Ref<GameObject>& ref : children)
    if (GameObject* child = ref.get()) RunDestroyCallbacks(*child);

  std::vector<Ref<Component>> components;
  for (const auto& c : go.m_components) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components)
    if (Component* c = ref.get()) RunDestroyCallbacks(*c);
  go.m_activeInHierarchy = false;
}

std::unique_ptr<GameObject> LifecycleAccess::Detach(GameObject& go) {
  if (Transform* parent = go.m_transform->parent()) return parent->ReleaseChild(&go);
  if (go.m_sceneId) return SceneStore::DetachRoot(go);
  return nullptr;
}

std::unique_ptr<Component> LifecycleAccess::RemoveComponent(GameObject& go, Component& c) {
  for (auto it = go.m_components.begin(); it != go.m_components.end(); ++it)
    if (it->get() == &c) {
      std::unique_ptr<Component> owned = std::move(*it);
      go.m_components.erase(it);
      return owned;
    }
  return nullptr;
}

void LifecycleAccess::RunStart() {
  const int frame = Time::frameCount();
  Walk(kStartList, [frame](Component& c) {
    if (c.m_started) {
      RemoveFrom(c, kStartList);
      return;
    }
    if (c.m_liveFrame >= frame) return;
    c.m_started = true;
    RemoveFrom(c, kStartList);
    Call(c, "Start", [&] { c.Start(); });
  });
}

void LifecycleAccess::RunUpdate() {
  Walk(kUpdateList, [](Component& c) {
    if (c.m_started && c.m_live) Call(c, "Update", [&] { c.Update(); });
  });
}

void LifecycleAccess::RunLateUpdate() {
  Walk(kLateList, [](Component& c) {
    if (c.m_started && c.m_live && !c.m_runsLast) Call(c, "LateUpdate", [&] { c.LateUpdate(); });
  });
  Walk(kLateList, [](Component& c) {
    if (c.m_started && c.m_live && c.m_runsLast) Call(c, "LateUpdate", [&] { c.LateUpdate(); });
  });
}

void LifecycleAccess::RunOnGUI() {
  Walk(kGuiList, [](Component& c) {
    if (c.m_started && c.m_live) Call(c, "OnGUI", [&] { c.OnGUI(); });
  });
}

void LifecycleAccess::ForEachLive(const std::function<void(Component&)>& fn) {
  Walk(kLiveList, [&](Component& c) {
    if (c.m_live) fn(c);
  });
}

std::size_t LifecycleAccess::LiveCount() {
  const FrameList& l = Lists().lists[kLiveList];
  return l.items.size() - l.holes;
}

void LifecycleAccess::ClearLists() {
  for (int list = 0; list < kListCount; ++list) {
    FrameList& l = Lists().lists[list];
    for (Component* c : l.items)
      if (c) SlotIn(*c, list) = -1;
    l.items.clear();
    l.holes = 0;
  }
}

}  // namespace engine
