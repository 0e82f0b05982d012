#pragma once
// ZREventTriggerListener: turns the pointer events of its object (click, down, enter, exit,
// up) into callbacks, each called with (the listener's object, the event). It is also a
// raycast filter of the 2D raycaster: with RaycasetValid false the object lets touches through.
//
//   ZREventTriggerListener::Get(button)->OnClick.Add([](GameObject* go, PointerEventData& e) { ... });
//
// Content: {"type": "ZREventTriggerListener", "RaycasetValid": true}
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/EventData.h"
#include "engine/events/EventInterfaces.h"
#include "input/IZRRaycastFilter.h"
#include "ui/widgets/ZRDelegateList.h"

namespace Zarn {

class ZREventTriggerListener : public engine::Component,
                               public IZRRaycastFilter,
                               public engine::IPointerClickHandler,
                               public engine::IPointerDownHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler,
                               public engine::IPointerUpHandler {
public:
  // Called with the listener's object and the pointer event; combined lists run in order.
  using VoidDelegate1 = ZRDelegateList<engine::GameObject*, engine::PointerEventData&>;

  VoidDelegate1 OnClick;
  VoidDelegate1 OnDown;
  VoidDelegate1 OnEnter;
  VoidDelegate1 OnExit;
  VoidDelegate1 OnUp;
  bool RaycasetValid = true;

  // The object's listener, added to it first when it has none. Null for a null object.
  static ZREventTriggerListener* Get(engine::GameObject* go);

  bool IsRaycastValid() override { return RaycasetValid; }

  void OnPointerClick(engine::PointerEventData& e) override { Fire(OnClick, e); }
  void OnPointerDown(engine::PointerEventData& e) override { Fire(OnDown, e); }
  void OnPointerEnter(engine::PointerEventData& e) override { Fire(OnEnter, e); }
  void OnPointerExit(engine::PointerEventData& e) override { Fire(OnExit, e); }
  void OnPointerUp(engine::PointerEventData& e) override { Fire(OnUp, e); }

  void Describe(engine::FieldVisitor& v) override;

private:
  void Fire(VoidDelegate1& list, engine::PointerEventData& e) {
    if (!list.empty()) list.Invoke(gameObject(), e);
  }
};

}  // namespace Zarn
