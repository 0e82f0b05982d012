/*
 * Keeps the enabled event systems in a list whose last entry is the current one, and drives input
 * from a frame hook that does work just for that entry. A tick updates the input modules, settles
 * which one is active and lets it process. Input modules call back in through RaycastAll for
 * sorted hits and through SetSelectedGameObject to move the selection. OnEnable and OnDisable must
 * stay paired, since they add and remove both the list entry and the hook. The scratch vectors are
 * members so that their capacity survives between calls.
 */
#include "engine/events/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/events/BaseInputModule.h"
#include "engine/events/BaseRaycaster.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
// The list is built on first use, so it exists for the first component that registers, whatever
// the order of static initialisation.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> list;
  return list;
}
}  // namespace

EventSystem::EventSystem() = default;
// Erasing an absent pointer does nothing, so this is harmless after OnDisable; it keeps a dangling
// pointer out of current().
EventSystem::~EventSystem() { std::erase(Systems(), this); }

// The list acts as a stack: enabling A and then B makes B current, and disabling B hands the role
// back to A.
EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("firstSelected", m_firstSelected);
  v.Field("sendNavigationEvents", m_sendNavigationEvents);
  v.Field("dragThreshold", m_dragThreshold);
}

int EventSystem::pixelDragThreshold() const {
  // The optional tells "unset" from zero: a stored 0 is returned as 0, and an empty one falls back
  // to the project setting.
  return m_dragThreshold ? *m_dragThreshold : int(ProjectSettings::data().dragThreshold);
}

void EventSystem::OnEnable() {
  // Removing first prevents a duplicate entry and moves a re-enabled system to the end, which
  // makes it current.
  std::erase(Systems(), this);
  Systems().push_back(this);
  // The hook captures a Ref and resolves it on each run, so it does not rely on a raw pointer.
  // Every enabled system has a hook, and the comparison with current() makes the others return
  // without ticking.
  Ref<EventSystem> self(this);
  m_hook = Engine::AddFrameHook(FramePhase::EventSystem, [self] {
    if (EventSystem* es = self.get(); es && es == current()) es->Tick();
  });
}

void EventSystem::OnDisable() {
  Engine::RemoveFrameHook(m_hook);
  m_hook = 0;
  // The module is deactivated while this system is still listed, so code that runs here can still
  // reach it through current() if it was the latest.
  if (BaseInputModule* m = m_currentModule.get()) m->DeactivateModule();
  m_currentModule = nullptr;
  std::erase(Systems(), this);
}

BaseInputModule* EventSystem::currentInputModule() const { return m_currentModule.get(); }

bool EventSystem::isFocused() const { return Application::isFocused(); }

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
  // A select or deselect handler that tries to change the selection lands here and is refused, so
  // the two notifications below are never nested.
  if (m_selecting) {
    LogError("SetSelectedGameObject('" + (selected ? selected->name() : std::string("null")) +
             "') while a selection change is running; ignored");
    return;
  }
  BaseEventData& data = pointer ? *pointer : m_dummyData;
  // Selecting the same object again sends no events; the same goes for null when nothing is
  // selected.
  if (selected == m_selected.get()) return;
  m_selecting = true;
  // While deselect runs, currentSelectedGameObject() still answers the old object; while select
  // runs it answers the new one. Execute ignores null, so either side may be empty.
  ExecuteEvents::Execute(m_selected.get(), data, ExecuteEvents::deselectHandler);
  m_selected = selected;
  ExecuteEvents::Execute(m_selected.get(), data, ExecuteEvents::selectHandler);
  m_selecting = false;
}

bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
  const BaseRaycaster* lm = lhs.module.get();
  const BaseRaycaster* rm = rhs.module.get();
  if (lm != rm && lm && rm) {
    const Camera* lc = lm->eventCamera();
    const Camera* rc = rm->eventCamera();
    // Camera depth 1 goes in front of depth 0 whatever the distances are. With equal depths, or a
    // camera missing on either side, the priorities below decide.
    if (lc && rc && lc->depth() != rc->depth()) return lc->depth() > rc->depth();
    if (lm->sortOrderPriority() != rm->sortOrderPriority()) return lm->sortOrderPriority() > rm->sortOrderPriority();
    if (lm->renderOrderPriority() != rm->renderOrderPriority())
      return lm->renderOrderPriority() > rm->renderOrderPriority();
  }
  // An earlier key outweighs all later ones: layer 2 with order 0 goes in front of layer 1 with
  // order 50.
  if (lhs.sortingLayer != rhs.sortingLayer) return lhs.sortingLayer > rhs.sortingLayer;
  if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
  if (lhs.depth != rhs.depth && lm && rm && lm->rootRaycaster() == rm->rootRaycaster()) return lhs.depth > rhs.depth;
  if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
  return lhs.index < rhs.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  // A raycaster may not change the registered list; it is walked by index all the same.
  const auto& casters = BaseRaycaster::All();
  for (std::size_t i = 0; i < casters.size(); ++i) {
    BaseRaycaster* caster = casters[i];
    if (caster->isActiveAndEnabled()) caster->Raycast(eventData, results);
  }
  // Zero or one hit needs no ordering, so no keys are built.
  if (results.size() < 2) return;

  // The module-level keys (camera, priorities, root) are looked up once per hit, not once per
  // comparison; the order is the one RaycastComparer defines, ties kept in casting order.
  m_sortKeys.clear();
  Handle previous{};  // the module of the previous hit, when it resolved
  for (std::size_t i = 0; i < results.size(); ++i) {
    const RaycastResult& r = results[i];
    // A raycaster's hits arrive together: reuse the previous hit's keys for the same module
    // (the same handle resolves to the same module within this loop).
    if (!m_sortKeys.empty() && previous && r.module.handle() == previous) {
      // Only the module-level keys may be reused. Every value that belongs to the hit itself must
      // be overwritten here, so a new per-hit key has to be added in this block as well as in the
      // full construction below.
      HitKey k = m_sortKeys.back();
      k.position = i;
      k.sortingLayer = r.sortingLayer;
      k.sortingOrder = r.sortingOrder;
      k.depth = r.depth;
      k.distance = r.distance;
      k.index = r.index;
      m_sortKeys.push_back(k);
      continue;
    }
    const BaseRaycaster* m = r.module.get();
    // A hit without a live module resets the handle, so the next hit does its own lookup.
    previous = m ? r.module.handle() : Handle{};
    const Camera* cam = m ? m->eventCamera() : nullptr;
    // The values are matched to HitKey's fields by position, so both orders must change together.
    // A missing camera stores depth 0, which hasCamera keeps out of the comparison.
    m_sortKeys.push_back(HitKey{m, m ? m->rootRaycaster() : nullptr, cam != nullptr, cam ? cam->depth() : 0.f,
                                m ? m->sortOrderPriority() : 0, m ? m->renderOrderPriority() : 0, i, r.sortingLayer,
                                r.sortingOrder, r.depth, r.distance, r.index});
  }
  // Repeats the rules of RaycastComparer on the cached keys; a change to one must be made in the
  // other.
  auto before = [](const HitKey& a, const HitKey& b) {
    if (a.module != b.module && a.module && b.module) {
      if (a.hasCamera && b.hasCamera && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
      if (a.sortPriority != b.sortPriority) return a.sortPriority > b.sortPriority;
      if (a.renderPriority != b.renderPriority) return a.renderPriority > b.renderPriority;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth && a.module && b.module && a.root == b.root) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.index != b.index) return a.index < b.index;
    return a.position < b.position;
  };
  // The order is total (the position breaks every tie), so the sorted list is unique and may be
  // built in any way: each raycaster's hits arrive together and usually in order already, so
  // every such block is sorted on its own (skipped when it already is) and the blocks are then
  // merged, through a reused buffer.
  const auto keys = m_sortKeys.begin();
  // Everything before this index is already in final order relative to itself. With 3, 2 and 4
  // hits from three raycasters the blocks are [0,3), [3,5) and [5,9), and the merged part grows
  // from 3 to 5 to 9.
  std::size_t merged = 0;
  for (std::size_t start = 0; start < m_sortKeys.size();) {
    std::size_t end = start + 1;
    while (end < m_sortKeys.size() && m_sortKeys[end].module == m_sortKeys[start].module) ++end;
    if (!std::is_sorted(keys + std::ptrdiff_t(start), keys + std::ptrdiff_t(end), before))
      std::sort(keys + std::ptrdiff_t(start), keys + std::ptrdiff_t(end), before);
    if (start > 0) {
      // std::merge may not write over its own inputs, so the result goes to the buffer and is
      // copied back.
      m_mergeKeys.resize(end);
      std::merge(keys, keys + std::ptrdiff_t(merged), keys + std::ptrdiff_t(start), keys + std::ptrdiff_t(end),
                 m_mergeKeys.begin(), before);
      std::copy(m_mergeKeys.begin(), m_mergeKeys.begin() + std::ptrdiff_t(end), keys);
    }
    merged = end;
    start = end;
  }
  // Positions that still read 0, 1, 2 and so on mean the hits were in order from the start, and
  // the results need no copying.
  bool moved = false;
  for (std::size_t i = 0; i < m_sortKeys.size() && !moved; ++i) moved = m_sortKeys[i].position != i;
  if (!moved) return;
  m_sorted.resize(results.size());
  // Positions 2, 0, 1 put the third hit first, followed by the first and the second.
  for (std::size_t i = 0; i < m_sortKeys.size(); ++i) m_sorted[i] = results[m_sortKeys[i].position];
  // The swap gives the caller the sorted list and keeps the caller's old storage as scratch for
  // the next cast.
  results.swap(m_sorted);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  BaseInputModule* m = m_currentModule.get();
  return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
  // Choosing the module that is already current must not deactivate and reactivate it.
  if (m_currentModule.get() == module) return;
  if (BaseInputModule* old = m_currentModule.get()) old->DeactivateModule();
  if (module) module->ActivateModule();
  // Assigned last, so currentInputModule() still answers the old module during both calls above.
  m_currentModule = module;
}

void EventSystem::Tick() {
  // Modules may add or remove components while they run: take the list first.
  m_modules.clear();
  for (const auto& c : gameObject()->components())
    if (auto* module = dynamic_cast<BaseInputModule*>(c.get())) m_modules.emplace_back(module);
  std::vector<Ref<BaseInputModule>>& live = m_modules;
  // Each Ref is resolved again at its turn, because an earlier module's update may have removed or
  // disabled a later one.
  for (auto& m : live)
    if (BaseInputModule* module = m.get(); module && module->isActiveAndEnabled()) module->UpdateModule();

  // A current module that was switched off is dropped before the choice, so that the fallback
  // below can replace it.
  if (BaseInputModule* cur = m_currentModule.get(); cur && !cur->isActiveAndEnabled()) {
    cur->DeactivateModule();
    m_currentModule = nullptr;
  }
  bool changed = false;
  for (auto& m : live) {
    BaseInputModule* module = m.get();
    if (!module || !module->isActiveAndEnabled()) continue;
    if (module->IsModuleSupported() && module->ShouldActivateModule()) {
      if (m_currentModule.get() != module) {
        ChangeEventModule(module);
        changed = true;
      }
      // Stops at the first willing module even if it is already current, so a later one takes over
      // only when those before it decline.
      break;
    }
  }
  // The fallback does not ask ShouldActivateModule: with no current module, any supported one is
  // better than none.
  if (!m_currentModule) {
    for (auto& m : live) {
      BaseInputModule* module = m.get();
      if (module && module->isActiveAndEnabled() && module->IsModuleSupported()) {
        ChangeEventModule(module);
        changed = true;
        break;
      }
    }
  }
  m_modulesDirty = false;
  if (!changed)
    if (BaseInputModule* cur = m_currentModule.get()) cur->Process();
}

}  // namespace engine
