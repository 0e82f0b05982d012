#pragma once
// Drag sources. DragComponent sits beside an IDrag on the same object and hands its drag to
// the manager; ScrollRectDragComponent does so from a scrolling strip, only once the finger
// has moved far enough across the strip, and lets the strip scroll otherwise.
#include "engine/core/Component.h"
#include "engine/events/EventInterfaces.h"

namespace engine {
class ScrollRect;
}

namespace Zarn {

class IDrag;

class DragComponent : public engine::Component {
public:
  void Start() override;
  // Asks the source for its drag and makes it the manager's current one.
  virtual void startDrag();

protected:
  // The drag source beside this component; a handle, so a source removed meanwhile reads as
  // gone and the next drag looks it up again.
  engine::Ref<IDrag> m_IDrag;
};

class ScrollRectDragComponent : public DragComponent,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
  static constexpr float kThreshold = 55.f;

  void Start() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
  engine::ScrollRect* scrollRect() const;

  engine::Ref<engine::ScrollRect> m_ScrollRect;
  float m_Threshold = kThreshold;  // pixels across the strip that pull the item out
  float m_OffsetNum = 0.f;         // pointer y where the gesture began
};

}  // namespace Zarn
