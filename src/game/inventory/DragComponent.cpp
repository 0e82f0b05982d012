#include "game/inventory/DragComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "game/inventory/DragManager.h"

namespace Zarn {

void DragComponent::Start() { m_IDrag = GetComponent<IDrag>(); }

void DragComponent::startDrag() {
  // A drag asked for before the first frame, or after the source was replaced.
  if (!m_IDrag) m_IDrag = GetComponent<IDrag>();
  if (!m_IDrag) {
    engine::LogWarning("DragComponent: no drag source (IDrag) on " + gameObject()->name());
    return;
  }
  DragManager::SP().StartDrag(m_IDrag->StartDrag());
}

void ScrollRectDragComponent::Start() {
  DragComponent::Start();
  m_ScrollRect = gameObject()->GetComponentInParent<engine::ScrollRect>();
}

engine::ScrollRect* ScrollRectDragComponent::scrollRect() const { return m_ScrollRect.get(); }

void ScrollRectDragComponent::OnBeginDrag(engine::PointerEventData& eventData) {
  m_OffsetNum = eventData.position.y;
  if (engine::ScrollRect* strip = scrollRect()) strip->OnBeginDrag(eventData);
}

void ScrollRectDragComponent::OnDrag(engine::PointerEventData& eventData) {
  if (std::abs(m_OffsetNum - eventData.position.y) >= m_Threshold) {
    // The strip heard the start of this gesture and scrolled along with it; it ends its drag
    // here, so it springs back into place instead of staying wherever the finger left it
    // (which moved the cells sideways a little with every item pulled out).
    if (engine::ScrollRect* strip = scrollRect()) strip->OnEndDrag(eventData);
    startDrag();
    // Neither the strip nor this component hears the rest of this gesture.
    eventData.pointerDrag = nullptr;
    return;
  }
  if (engine::ScrollRect* strip = scrollRect()) strip->OnDrag(eventData);
}

void ScrollRectDragComponent::OnEndDrag(engine::PointerEventData& eventData) {
  if (engine::ScrollRect* strip = scrollRect()) strip->OnEndDrag(eventData);
}

}  // namespace Zarn
