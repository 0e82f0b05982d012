/*
 * Links an input module to the EventSystem on its object and gives derived modules shared event
 * helpers. Awake stores the link; the enable and disable hooks call UpdateModules through it, and
 * the record getters put it into their reused records. Hover changes go through
 * HandlePointerExitAndEnter, which finds its stopping point with FindCommonRoot.
 */
#include "engine/events/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const { return m_eventSystem.get(); }

void BaseInputModule::Awake() {
  EventSystem* es = GetComponent<EventSystem>();
  if (!es) es = gameObject()->AddComponent<EventSystem>();
  m_eventSystem = es;
  m_AxisEventData.setEventSystem(es);
  m_BaseEventData.setEventSystem(es);
}

void BaseInputModule::OnEnable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::OnDisable() {
  if (EventSystem* es = eventSystem()) es->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
  for (const RaycastResult& r : candidates)
    if (r.gameObject) return r;
  return {};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
  // With a dead zone of 0.6, (0.5, 0.3) gives 0.34 < 0.36 and so None; (0.5, 0.5) passes, and the
  // tie goes to the vertical axis: Up.
  if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
  if (std::abs(x) > std::abs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = x->parentObject())
    for (GameObject* y = b; y; y = y->parentObject())
      if (x == y) return x;
  return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
  // No new target, or nothing entered before: leave everything the pointer was over.
  if (!newEnterTarget || !data.pointerEnter) {
    // Moved out first, so a handler that changes hovered cannot disturb this loop.
    std::vector<Ref<GameObject>> leaving = std::move(data.hovered);
    data.hovered.clear();
    for (Ref<GameObject>& go : leaving) ExecuteEvents::Execute(go.get(), data, ExecuteEvents::pointerExitHandler);
    if (!newEnterTarget) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.get() == newEnterTarget) return;

  // For siblings A and B under Panel the common root is Panel: A gets exit, B gets enter, Panel
  // hears nothing. Without a shared ancestor it is null and both walks run to the top.
  GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
  // Walk by handle: a handler may destroy the object it is told about.
  for (Ref<GameObject> cur = data.pointerEnter; GameObject* g = cur.get();) {
    if (g == commonRoot) break;
    // Read before the call, since g may be gone afterwards.
    Ref<GameObject> parent(g->parentObject());
    const Ref<GameObject> leaving(g);
    ExecuteEvents::Execute(g, data, ExecuteEvents::pointerExitHandler);
    std::erase(data.hovered, leaving);
    cur = parent;
  }
  // Set before the enter calls, so their handlers already see the new target.
  data.pointerEnter = newEnterTarget;
  for (Ref<GameObject> cur(newEnterTarget); GameObject* g = cur.get();) {
    if (g == commonRoot) break;
    Ref<GameObject> parent(g->parentObject());
    data.hovered.emplace_back(g);
    ExecuteEvents::Execute(g, data, ExecuteEvents::pointerEnterHandler);
    cur = parent;
  }
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
  // Reset clears only the used flag, so both move fields are written anew.
  m_AxisEventData.Reset();
  m_AxisEventData.setEventSystem(eventSystem());
  m_AxisEventData.moveVector = {x, y};
  m_AxisEventData.moveDir = DetermineMoveDirection(x, y, moveDeadZone);
  return m_AxisEventData;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
  m_BaseEventData.Reset();
  m_BaseEventData.setEventSystem(eventSystem());
  return m_BaseEventData;
}

}  // namespace engine
