/*
 * Turns drags into page changes and eases the content onto the chosen page. Init counts the pages
 * and sets the first target; OnBeginDrag records where and when the drag started, and OnEndDrag
 * compares the release with that record to pick a neighbour through GotoPage. GotoPage only sets
 * the target m_end and switches on _enableUpdate; LateUpdate then does the moving. m_drag decides
 * who owns the content: the base scroll view while it is true, the easing afterwards.
 */
#include "ui/pager/ZRPageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/pager/ZRPageIndicator.h"

namespace Zarn {

using engine::InputButton;
using engine::PointerEventData;
using engine::RectTransform;

void ZRPageView::Describe(engine::FieldVisitor& v) {
  ScrollRect::Describe(v);
  v.Field("pageIndicator", m_pageIndicator);
  v.Field("pageDamp", m_pageDamp);
  v.Field("dragEnableOutSide", m_dragEnableOutSide);
  v.Field("autoInit", m_autoInit);
  v.Field("onScrollOver", m_onScrollOver);
  v.Field("onPageChange", m_onPageChange);
}

void ZRPageView::setPageIndicator(ZRPageIndicator* indicator) { m_pageIndicator = indicator; }

bool ZRPageView::HasPointerTarget() const {
  const engine::Graphic* graphic = GetComponent<engine::Graphic>();
  return graphic && graphic->raycastTarget();
}

// Negating the child's position brings that child to the content's origin: a page anchored at x =
// 800 needs the content at x = -800. An index out of range, or a child without a RectTransform,
// gives no position, and callers then leave the content where it is.
std::optional<glm::vec2> ZRPageView::PagePosition(int page) const {
  RectTransform* content = m_content.get();
  if (!content || page < 0 || page >= content->childCount()) return std::nullopt;
  const auto* child = dynamic_cast<const RectTransform*>(content->GetChild(page));
  if (!child) return std::nullopt;
  return -child->anchoredPosition();
}

// The bounds are refreshed with each move made from code, so the base scroll view doesn't go on
// working with those of the old position.
void ZRPageView::PlaceContent(glm::vec2 position) {
  RectTransform* content = m_content.get();
  if (!content) return;
  content->setAnchoredPosition(position);
  UpdateBounds();
}

ZRPageView* ZRPageView::Init(int page) {
  RectTransform* content = m_content.get();
  if (!content) {
    engine::LogWarning("ZRPageView on \"" + gameObject()->name() + "\" has no content to page through");
    return this;
  }
  content->setPivot(m_horizontal ? glm::vec2(0.f, 0.5f) : glm::vec2(0.5f, 1.f));
  // This is the last index, so three children give 2 and an empty content gives -1. The indicator
  // is therefore handed m_totalPage + 1.
  m_totalPage = content->childCount() - 1;
  // An empty content has no page to show; page 0 stands for it so that the indicator and
  // the Has* queries stay sane.
  m_currentPage = std::clamp(page, 0, std::max(m_totalPage, 0));
  if (std::optional<glm::vec2> end = PagePosition(m_currentPage)) {
    m_end = *end;
    PlaceContent(m_end);
  }
  _enableUpdate = false;
  // The indicator learns its page source before it builds and marks its entries. Init shows the
  // page without firing onPageChange.
  if (ZRPageIndicator* indicator = m_pageIndicator.get()) {
    indicator->setIPage(this);
    indicator->Build(m_totalPage + 1);
    indicator->ShowPage(m_currentPage);
  }
  return this;
}

// Clearing m_autoInit first makes the automatic setup happen once; later rebuilds keep the current
// page.
void ZRPageView::Rebuild() {
  if (!m_autoInit) return;
  m_autoInit = false;
  Init(0);
}

void ZRPageView::GotoPage(int page, bool anim) {
  // Whatever drag was going on is over, for the scroll view underneath too, so that further
  // drag events of that finger no longer move the content against the easing.
  m_drag = false;
  m_dragging = false;
  // Asking for the current page leaves _enableUpdate alone, so an easing already under way still
  // finishes.
  if (page == m_currentPage) return;
  std::optional<glm::vec2> end = PagePosition(page);
  if (!end) {
    engine::LogWarning("ZRPageView on \"" + gameObject()->name() + "\" has no page " + std::to_string(page));
    return;
  }
  m_currentPage = page;
  m_end = *end;
  _enableUpdate = true;
  m_onPageChange.Invoke(m_currentPage);
  if (ZRPageIndicator* indicator = m_pageIndicator.get()) indicator->ShowPage(m_currentPage);
  // A jump places the content here and leaves LateUpdate nothing to do, so it fires onPageChange
  // but not onScrollOver.
  if (!anim) {
    _enableUpdate = false;
    PlaceContent(m_end);
  }
}

void ZRPageView::NextPage() {
  if (HasNextPage()) GotoPage(m_currentPage + 1, true);
}

void ZRPageView::PrevPage() {
  if (HasPrevPage()) GotoPage(m_currentPage - 1, true);
}

// Left empty so that the base class's scroll handling can't move the content off its page.
void ZRPageView::OnScroll(PointerEventData&) {}

void ZRPageView::OnBeginDrag(PointerEventData& e) {
  if (engine::Input::touchCount() > 1 || !HasPointerTarget() || e.button != InputButton::Left) return;
  m_drag = true;
  // Has no effect while m_drag is true, since LateUpdate tests that first. It makes the view ease
  // back to m_end if the release turns no page.
  _enableUpdate = true;
  m_isIn = true;
  if (RectTransform* content = m_content.get()) m_contentPos = content->anchoredPosition();
  m_dragTime = engine::Time::realtimeSinceStartup();
  ScrollRect::OnBeginDrag(e);
}

void ZRPageView::OnDrag(PointerEventData& e) {
  if (engine::Input::touchCount() > 1) return;
  // m_isIn is set only at drag begin, so with dragging outside switched off, a pointer that leaves
  // and comes back doesn't resume this drag.
  if (!m_dragEnableOutSide && !m_isIn) return;
  m_dragEventData = e;
  if (HasPointerTarget()) ScrollRect::OnDrag(e);
}

void ZRPageView::OnEndDrag(PointerEventData& e) {
  // OnPointerUp also ends here, so one release may arrive twice. The m_drag test lets only the
  // first through, and also drops a release with no drag behind it.
  if (!HasPointerTarget() || e.button != InputButton::Left || !m_drag) return;
  m_drag = false;
  ScrollRect::OnEndDrag(e);
  RectTransform* content = m_content.get();
  RectTransform* view = viewRect();
  if (!content || !view) return;

  const int a = axis();
  const float gesture = e.position[a] - e.pressPosition[a];
  const bool flick = std::abs(gesture) > kFlickDistance &&
                     engine::Time::realtimeSinceStartup() - m_dragTime < kFlickTime;
  // +1 turns to the next page, -1 to the previous one. Screen y grows upwards, so on a
  // vertical view the next page (below) comes up with the finger.
  int turn = 0;
  // A flick is judged by the finger's travel, a slow drag by the content's. On a horizontal view,
  // a finger going from x = 300 to 220 within 0.1 s gives gesture -80 and toNext 80, so the next
  // page comes.
  if (flick) {
    const float toNext = a == 0 ? -gesture : gesture;
    if (toNext >= 0.5f)
      turn = 1;
    else if (toNext <= -0.5f)
      turn = -1;
  } else {
    const float moved = content->anchoredPosition()[a] - m_contentPos[a];
    const float toNext = a == 0 ? -moved : moved;
    // With a view 400 wide, half is 200: content dragged from 0 to -250 gives toNext 250 and turns
    // forward, while -150 turns nothing.
    const float half = view->rect().size()[a] * 0.5f;
    if (toNext > half)
      turn = 1;
    else if (toNext < -half)
      turn = -1;
  }
  if (turn > 0 && HasNextPage())
    GotoPage(m_currentPage + 1, true);
  else if (turn < 0 && HasPrevPage())
    GotoPage(m_currentPage - 1, true);
  // Otherwise the easing switched on at drag begin brings the view back onto its page.
}

void ZRPageView::LateUpdate() {
  if (m_drag) {
    ScrollRect::LateUpdate();
    return;
  }
  if (!_enableUpdate) return;
  RectTransform* content = m_content.get();
  if (!content) return;
  const int a = axis();
  glm::vec2 position = content->anchoredPosition();
  // With damp 0.2 and 400 left, the steps are 80, then 64, then 51.2. Such steps shrink without
  // ever landing, so within one unit the position snaps to the target and the easing ends. Only
  // the paging axis is changed.
  if (std::abs(position[a] - m_end[a]) > 1.f) {
    position[a] += (m_end[a] - position[a]) * m_pageDamp;
    PlaceContent(position);
  } else {
    position[a] = m_end[a];
    PlaceContent(position);
    _enableUpdate = false;
    m_onScrollOver.Invoke();
  }
}

void ZRPageView::OnPointerUp(PointerEventData& e) { OnEndDrag(e); }

void ZRPageView::OnDisable() {
  ScrollRect::OnDisable();
  m_drag = false;
  m_dragEventData.reset();
}

void ZRPageView::OnPointerExit(PointerEventData&) { m_isIn = false; }

void ZRPageView::OnApplicationFocus(bool focused) {
  if (focused) return;
  m_isIn = false;
  if (m_dragEventData) {
    // The local copy stays valid even if a page-change handler disables the view, which resets
    // m_dragEventData.
    PointerEventData last = *m_dragEventData;
    OnEndDrag(last);
  }
}

}  // namespace Zarn
