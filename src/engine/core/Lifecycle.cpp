#include "engine/core/detail/Lifecycle.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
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

// Entries of every list are FrameSlots (FrameCalls.h); the step lists also carry the run of the
// component's type (or, until it has started, a run that skips it), so that a pass reads a contiguous array and
// touches a component only by calling its step. Every entry of a step list is live: a
// component leaves all lists when it stops being live.
using Slot = FrameSlot;

struct FrameList {
  std::vector<Slot> items;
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

template <detail::StepKind S>
std::size_t RunVirtualSteps(const std::vector<FrameSlot>& items, std::size_t from, std::size_t to, int last) {
  std::size_t i = from;
  for (; i < to; ++i) {
    const FrameSlot& slot = items[i];
    if (slot.run != &RunVirtualSteps<S> && i != from) break;
    Component* c = slot.component;
    if (last >= 0 && c->runsLast() != (last == 1)) continue;
    try {
      detail::CallVirtualStep(*c, S);
    } catch (const std::exception& e) {
      detail::ReportStepFailure(*c, S, e);
    }
  }
  return i;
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

const FrameCalls kVirtualFrameCalls{kStepAll, &RunVirtualSteps<detail::StepKind::Update>,
                                    &RunVirtualSteps<detail::StepKind::LateUpdate>,
                                    &RunVirtualSteps<detail::StepKind::OnGUI>};

namespace detail {
namespace {
constexpr std::string_view kStepNames[] = {"Update", "LateUpdate", "OnGUI"};
}

void ReportStepFailure(Component& c, StepKind step, const std::exception& e) {
  ReportFailure(c, kStepNames[int(step)], e);
}

void CallVirtualStep(Component& c, StepKind step) {
  switch (step) {
    case StepKind::Update: c.Update(); break;
    case StepKind::LateUpdate: c.LateUpdate(); break;
    case StepKind::OnGUI: c.OnGUI(); break;
  }
}

bool RunsLast(const Component& c) { return c.runsLast(); }

std::size_t SkipNotStarted(const std::vector<FrameSlot>&, std::size_t from, std::size_t, int) { return from + 1; }
}  // namespace detail

int& LifecycleAccess::SlotIn(Component& c, int list) {
  return list == kLiveList ? c.m_liveIndex : c.m_stepIndex[list - 1];
}

void LifecycleAccess::AddTo(Component& c, int list) {
  int& slot = SlotIn(c, list);
  if (slot >= 0) return;
  FrameList& l = Lists().lists[list];
  slot = int(l.items.size());
  FrameRun run = nullptr;
  switch (list) {
    case kUpdateList: run = c.m_calls->update; break;
    case kLateList: run = c.m_calls->lateUpdate; break;
    case kGuiList: run = c.m_calls->onGUI; break;
    default: break;
  }
  if (run && !c.m_started) run = &detail::SkipNotStarted;
  l.items.push_back(Slot{&c, run});
}

void LifecycleAccess::RemoveFrom(Component& c, int list) {
  int& slot = SlotIn(c, list);
  if (slot < 0) return;
  FrameList& l = Lists().lists[list];
  if (std::size_t(slot) < l.items.size() && l.items[std::size_t(slot)].component == &c) {
    l.items[std::size_t(slot)] = Slot{};
    ++l.holes;
  }
  slot = -1;
}

void LifecycleAccess::MarkStarted(Component& c) {
  c.m_started = true;
  const FrameRun runs[] = {c.m_calls->update, c.m_calls->lateUpdate, c.m_calls->onGUI};
  for (int list : {kUpdateList, kLateList, kGuiList}) {
    const int slot = SlotIn(c, list);
    FrameList& l = Lists().lists[list];
    if (slot >= 0 && std::size_t(slot) < l.items.size() && l.items[std::size_t(slot)].component == &c)
      l.items[std::size_t(slot)].run = runs[list - kUpdateList];
  }
}

void LifecycleAccess::Compact() {
  FrameLists& all = Lists();
  if (all.walking > 0) return;
  for (int list = 0; list < kListCount; ++list) {
    FrameList& l = all.lists[list];
    if (l.holes == 0) continue;
    std::size_t out = 0;
    for (const Slot& slot : l.items) {
      if (!slot.component) continue;
      SlotIn(*slot.component, list) = int(out);
      l.items[out++] = slot;
    }
    l.items.resize(out);
    l.holes = 0;
  }
}

template <class Fn> void LifecycleAccess::Walk(int list, Fn&& fn) {
  FrameLists& all = Lists();
  Compact();
  // The list may grow while it is walked (the vector may move): entries are copied out by index.
  const std::vector<Slot>& items = all.lists[list].items;
  const std::size_t n = items.size();
  ++all.walking;
  for (std::size_t i = 0; i < n; ++i) {
    const Slot slot = items[i];
    if (slot.component) fn(slot);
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
  HierarchyChanged();
  c.m_liveFrame = Time::frameCount();
  if (c.m_frameCallbacks && c.m_liveIndex < 0) {
    if (!c.m_calls) {
      const TypeInfo* type = TypeRegistry::Instance().FindFor(c);
      c.m_calls = type ? type->frameCalls : &kVirtualFrameCalls;
    }
    AddTo(c, kLiveList);
    if (!c.m_started) AddTo(c, kStartList);
    const std::uint8_t steps = c.m_calls->steps;
    if (steps & kStepUpdate) AddTo(c, kUpdateList);
    if (steps & kStepLateUpdate) AddTo(c, kLateList);
    if (steps & kStepOnGUI) AddTo(c, kGuiList);
  }
  Call(c, "OnEnable", [&] { c.OnEnable(); });
}

void LifecycleAccess::MakeUnlive(Component& c) {
  if (!c.m_live) return;
  c.m_live = false;
  HierarchyChanged();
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
  HierarchyChanged();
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
  HierarchyChanged();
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
      HierarchyChanged();
      return owned;
    }
  return nullptr;
}

void LifecycleAccess::RunStart() {
  const int frame = Time::frameCount();
  Walk(kStartList, [frame](const Slot& slot) {
    Component& c = *slot.component;
    if (c.m_started) {
      RemoveFrom(c, kStartList);
      return;
    }
    if (c.m_liveFrame >= frame) return;
    MarkStarted(c);
    RemoveFrom(c, kStartList);
    Call(c, "Start", [&] { c.Start(); });
  });
}

void LifecycleAccess::RunSteps(int list, int runsLast) {
  FrameLists& all = Lists();
  Compact();
  const std::vector<Slot>& items = all.lists[list].items;
  const std::size_t n = items.size();
  ++all.walking;
  for (std::size_t i = 0; i < n;) {
    const Slot& slot = items[i];
    // A run takes at least the entry it starts at.
    const std::size_t next = slot.component ? slot.run(items, i, n, runsLast) : i + 1;
    i = next > i ? next : i + 1;
  }
  --all.walking;
  Compact();
}

void LifecycleAccess::RunUpdate() { RunSteps(kUpdateList, -1); }

void LifecycleAccess::RunLateUpdate() {
  RunSteps(kLateList, 0);
  RunSteps(kLateList, 1);
}

void LifecycleAccess::RunOnGUI() { RunSteps(kGuiList, -1); }

void LifecycleAccess::ForEachLive(const std::function<void(Component&)>& fn) {
  Walk(kLiveList, [&](const Slot& slot) {
    if (slot.component->m_live) fn(*slot.component);
  });
}

std::size_t LifecycleAccess::LiveCount() {
  const FrameList& l = Lists().lists[kLiveList];
  return l.items.size() - l.holes;
}

void LifecycleAccess::ClearLists() {
  for (int list = 0; list < kListCount; ++list) {
    FrameList& l = Lists().lists[list];
    for (const Slot& slot : l.items)
      if (slot.component) SlotIn(*slot.component, list) = -1;
    l.items.clear();
    l.holes = 0;
  }
}

}  // namespace engine
