#pragma once
// Sending events to objects. Handlers are the components of an object that implement the
// event's interface (EventInterfaces.h) and are enabled on an active object; they are found
// with dynamic_cast.
//
//   ExecuteEvents::Execute(go, data, ExecuteEvents::pointerClickHandler);   // that object only
//   GameObject* handledBy = ExecuteEvents::ExecuteHierarchy(go, data, ExecuteEvents::dragHandler);
//   GameObject* clickable = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
//
// A handler may destroy its own object or add components while it runs: objects and
// components are re-checked through their handles between calls.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/EventData.h"
#include "engine/events/EventInterfaces.h"

namespace engine {

template <class H> using EventFunction = void (*)(H& handler, BaseEventData& data);

namespace ExecuteEvents {

// True when `go` has at least one live handler of H.
template <class H> bool CanHandleEvent(const GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (const auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Calls every live H handler on `target`; answers whether there was one.
template <class H> bool Execute(GameObject* target, BaseEventData& data, EventFunction<H> fn) {
  if (!target || !target->activeInHierarchy()) return false;
  Ref<GameObject> keep(target);
  bool any = false;
  // Index walk: handlers may add components to the object while they run.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    H* h = dynamic_cast<H*>(c);
    if (!h) continue;
    fn(*h, data);
    any = true;
    if (!keep || keep->isBeingDestroyed()) break;
  }
  return any;
}

// The nearest object from `root` upwards (root first) with a live H handler, or null.
template <class H> GameObject* GetEventHandler(GameObject* root) {
  for (GameObject* g = root; g; g = g->parentObject())
    if (CanHandleEvent<H>(g)) return g;
  return nullptr;
}

// Sends the event to the nearest handler from `root` upwards; answers that object, or null.
template <class H> GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<H> fn) {
  GameObject* handler = GetEventHandler<H>(root);
  if (!handler) return nullptr;
  Ref<GameObject> keep(handler);
  if (!Execute<H>(handler, data, fn)) return nullptr;
  return keep.get();  // null when the handler destroyed its object
}

PointerEventData& AsPointer(BaseEventData& data);
AxisEventData& AsAxis(BaseEventData& data);

inline constexpr EventFunction<IPointerEnterHandler> pointerEnterHandler =
    [](IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(AsPointer(d)); };
inline constexpr EventFunction<IPointerExitHandler> pointerExitHandler =
    [](IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(AsPointer(d)); };
inline constexpr EventFunction<IPointerDownHandler> pointerDownHandler =
    [](IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(AsPointer(d)); };
inline constexpr EventFunction<IPointerUpHandler> pointerUpHandler =
    [](IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(AsPointer(d)); };
inline constexpr EventFunction<IPointerClickHandler> pointerClickHandler =
    [](IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(AsPointer(d)); };
inline constexpr EventFunction<IInitializePotentialDragHandler> initializePotentialDrag =
    [](IInitializePotentialDragHandler& h, BaseEventData& d) { h.OnInitializePotentialDrag(AsPointer(d)); };
inline constexpr EventFunction<IBeginDragHandler> beginDragHandler =
    [](IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(AsPointer(d)); };
inline constexpr EventFunction<IDragHandler> dragHandler =
    [](IDragHandler& h, BaseEventData& d) { h.OnDrag(AsPointer(d)); };
inline constexpr EventFunction<IEndDragHandler> endDragHandler =
    [](IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(AsPointer(d)); };
inline constexpr EventFunction<IDropHandler> dropHandler =
    [](IDropHandler& h, BaseEventData& d) { h.OnDrop(AsPointer(d)); };
inline constexpr EventFunction<IScrollHandler> scrollHandler =
    [](IScrollHandler& h, BaseEventData& d) { h.OnScroll(AsPointer(d)); };
inline constexpr EventFunction<IUpdateSelectedHandler> updateSelectedHandler =
    [](IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); };
inline constexpr EventFunction<ISelectHandler> selectHandler =
    [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); };
inline constexpr EventFunction<IDeselectHandler> deselectHandler =
    [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); };
inline constexpr EventFunction<IMoveHandler> moveHandler =
    [](IMoveHandler& h, BaseEventData& d) { h.OnMove(AsAxis(d)); };
inline constexpr EventFunction<ISubmitHandler> submitHandler =
    [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); };
inline constexpr EventFunction<ICancelHandler> cancelHandler =
    [](ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); };

}  // namespace ExecuteEvents
}  // namespace engine
