#pragma once
// ZRPageView: a scroll view whose content holds one child per page. A flick, or a drag of
// more than half the view, turns to the neighbouring page; the view then eases onto it,
// covering `pageDamp` of the remaining distance every frame.
//
// The pages are the content's children at the time of Init, laid out by the screen that owns
// the view; a page is shown by placing the content at the page's negated anchored position.
// The view is horizontal when the scroll view's `horizontal` switch is on, vertical otherwise.
// While a finger drags, the scroll view's own following (and elastic edge) does the work;
// after release the view eases on its own. The view's object needs a graphic that is a
// pointer target, or it ignores drags.
//
// Content: {"type": "ZRPageView", "content": {"ref": 3}, "horizontal": true, "vertical": false,
//           "pageIndicator": {"ref": 9, "component": "ZRPageIndicator"}, "pageDamp": 0.2,
//           "dragEnableOutSide": true, "autoInit": true, "onPageChange": [...]}
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"
#include "engine/events/EventData.h"
#include "engine/events/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"
#include "ui/pager/IZRPage.h"

namespace engine {
class Graphic;
}

namespace Zarn {

class ZRPageIndicator;

class ZRPageView : public engine::ScrollRect,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler,
                   public IZRPage {
public:
  // Flick: a gesture longer than this many screen pixels along the axis ...
  static constexpr float kFlickDistance = 50.f;
  // ... whose drag began less than this many seconds of real time before its release.
  static constexpr float kFlickTime = 0.2f;

  // Sets up from the content's present children and shows `page` (clamped) at once.
  ZRPageView* Init(int page);
  // Shows `page`, easing when `anim` is set and at once otherwise. Ends any drag.
  void GotoPage(int page, bool anim);
  void ShowPage(int page) override { GotoPage(page, true); }
  void NextPage();
  void PrevPage();
  bool HasNextPage() const { return m_currentPage < m_totalPage; }
  bool HasPrevPage() const { return m_currentPage > 0; }

  // The index of the last page (page count - 1), not the count.
  int totalPage() const { return m_totalPage; }
  int currentPage() const { return m_currentPage; }
  bool isEasing() const { return _enableUpdate; }
  bool isDragging() const { return m_drag; }
  glm::vec2 targetPosition() const { return m_end; }

  ZRPageIndicator* pageIndicator() const { return m_pageIndicator.get(); }
  void setPageIndicator(ZRPageIndicator* indicator);
  float pageDamp() const { return m_pageDamp; }
  void setPageDamp(float damp) { m_pageDamp = damp; }
  bool dragEnableOutSide() const { return m_dragEnableOutSide; }
  void setDragEnableOutSide(bool on) { m_dragEnableOutSide = on; }
  bool autoInit() const { return m_autoInit; }
  void setAutoInit(bool on) { m_autoInit = on; }
  // Fired (no argument) when easing arrives on the page.
  engine::PersistentEvent& onScrollOver() { return m_onScrollOver; }
  // Fired with the new page index whenever the page changes.
  engine::PersistentEvent& onPageChange() { return m_onPageChange; }

  void Rebuild() override;
  void OnScroll(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnApplicationFocus(bool focused) override;
  // A view switched off mid-drag forgets the drag (its finger's end never comes).
  void OnDisable() override;

  void Describe(engine::FieldVisitor& v) override;

private:
  int axis() const { return m_horizontal ? 0 : 1; }
  // The view's own graphic takes pointer hits.
  bool HasPointerTarget() const;
  // The content position that shows `page`; none when the content has no such child.
  std::optional<glm::vec2> PagePosition(int page) const;
  void PlaceContent(glm::vec2 position);

  float m_dragTime = 0.f;
  bool m_drag = false;
  glm::vec2 m_end{0.f};
  int m_totalPage = 0;
  int m_currentPage = 0;
  bool _enableUpdate = false;
  glm::vec2 m_contentPos{0.f};
  // A copy of the last drag event: the pointer's record belongs to the input module.
  std::optional<engine::PointerEventData> m_dragEventData;
  engine::Ref<ZRPageIndicator> m_pageIndicator;
  float m_pageDamp = 0.2f;
  bool m_dragEnableOutSide = true;
  bool m_autoInit = true;
  engine::PersistentEvent m_onScrollOver;
  engine::PersistentEvent m_onPageChange;
  bool m_isIn = false;
};

}  // namespace Zarn
