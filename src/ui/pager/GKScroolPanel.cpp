#include "ui/pager/GKScroolPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/EventData.h"
#include "engine/events/PointerInputModule.h"
#include "engine/platform/Input.h"
#include "tween/TransformTweens.h"
#include "ui/pager/GKscrollSon.h"

namespace Zarn {
namespace {

// Puts the page at the world position after the slide time. The page's own slide is stopped
// first, so that a slide finishing late cannot drag it back.
engine::Routine Recycle(engine::Ref<GKScroolPanel> panel, int index, glm::vec3 worldPosition, float delay,
                        tween::Tween slide) {
  co_await engine::WaitSeconds{delay};
  GKScroolPanel* live = panel.get();
  if (!live) co_return;
  slide.Kill();
  if (engine::RectTransform* page = live->page(index)) page->setPosition(worldPosition);
}

}  // namespace

void GKScroolPanel::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("content", content);
  v.Field("Distance", Distance);
  v.Field("ChildSize", ChildSize);
}

engine::RectTransform* GKScroolPanel::page(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  return sonList[std::size_t(index)].get();
}

int GKScroolPanel::formatPagesIndex(int index) const {
  if (index >= pageCount()) return 0;
  if (index < 0) return pageCount() - 1;
  return index;
}

void GKScroolPanel::initData() {
  sonList.clear();
  m_slides.clear();
  engine::RectTransform* parent = content.get();
  if (!parent) {
    engine::LogWarning("GKScroolPanel on \"" + gameObject()->name() + "\" has no content");
    return;
  }
  const float p = pitch();
  for (int i = 0; i < parent->childCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(parent->GetChild(i));
    if (!child) continue;  // only UI objects can be pages
    const int index = pageCount();
    child->setSizeDelta(ChildSize);
    child->setAnchoredPosition({p * float(index), 0.f});
    GKscrollSon* son = child->gameObject()->GetComponent<GKscrollSon>();
    if (!son) son = child->gameObject()->AddComponent<GKscrollSon>();
    son->InitSon(this, index);
    sonList.emplace_back(child);
  }
  m_slides.resize(sonList.size());
}

void GKScroolPanel::SlideTo(int index, float x, float duration) {
  engine::RectTransform* rt = page(index);
  if (!rt) return;
  tween::Tween& slide = m_slides[std::size_t(index)];
  // A new slide of a page replaces the one it may still be running.
  slide.Kill();
  if (duration <= 0.f) {
    rt->setAnchoredPosition({x, rt->anchoredPosition().y});
    return;
  }
  slide = tween::MoveLocalX(rt, x, duration);
}

void GKScroolPanel::MoveToSon(int index, float duration) {
  const float p = pitch();
  for (int i = 0; i < pageCount(); ++i) SlideTo(i, p * float(i - index), duration);
}

void GKScroolPanel::MoveNext(int centre, float duration) {
  if (pageCount() == 0) return;
  const int leaving = formatPagesIndex(centre - 1);
  const int beyond = formatPagesIndex(centre + 1);
  if (engine::RectTransform* rt = page(beyond)) setPos = rt->position();
  setIndex = leaving;
  const float p = pitch();
  for (int i = 0; i < pageCount(); ++i)
    if (engine::RectTransform* rt = page(i)) SlideTo(i, rt->anchoredPosition().x - p, duration);
  StartRecycle(duration);
}

void GKScroolPanel::MovePre(int centre, float duration) {
  if (pageCount() == 0) return;
  const int leaving = formatPagesIndex(centre + 1);
  const int beyond = formatPagesIndex(centre - 1);
  if (engine::RectTransform* rt = page(beyond)) setPos = rt->position();
  setIndex = leaving;
  const float p = pitch();
  for (int i = 0; i < pageCount(); ++i)
    if (engine::RectTransform* rt = page(i)) SlideTo(i, rt->anchoredPosition().x + p, duration);
  StartRecycle(duration);
}

void GKScroolPanel::StartRecycle(float duration) {
  // The recycle keeps the page and place of this move, so that a second move before the
  // first one finished cannot send the first move's page to the second one's place.
  StartRoutine(Recycle(engine::Ref<GKScroolPanel>(this), setIndex, setPos, duration,
                       m_slides[std::size_t(setIndex)]),
               "Recycle");
}

bool GKScroolPanel::PointerPosition(glm::vec2& out) const {
  if (m_pointerId < 0) {
    out = engine::Input::mousePosition();
    return true;
  }
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.fingerId == m_pointerId) {
      out = touch.position;
      return true;
    }
  }
  return false;
}

void GKScroolPanel::DragBy(float dx, glm::vec2 pointer) {
  if (engine::RectTransform* parent = content.get()) {
    for (int i = 0; i < parent->childCount(); ++i) {
      auto* child = dynamic_cast<engine::RectTransform*>(parent->GetChild(i));
      if (child) child->setAnchoredPosition(child->anchoredPosition() + glm::vec2(dx, 0.f));
    }
  }
  startPos = pointer;
}

void GKScroolPanel::Update() {
  if (!isScroll || pageCount() == 0) return;
  glm::vec2 pointer;
  if (!PointerPosition(pointer)) return;
  // Screen pixels move anchored units one to one. Past the first or the last page the row
  // stops following: the start is reset every frame, so the finger's motion is lost.
  engine::RectTransform* first = page(0);
  engine::RectTransform* last = page(pageCount() - 1);
  if (first && first->anchoredPosition().x > 0.f) DragBy(0.f, pointer);
  if (last && last->anchoredPosition().x < 0.f) {
    DragBy(0.f, pointer);
    return;
  }
  DragBy(pointer.x - startPos.x, pointer);
}

void GKScroolPanel::OnPointerDown(engine::PointerEventData& e) {
  isScroll = true;
  startPos = e.position;
  m_pointerId = e.pointerId;
  // Everything animated stops where it is, the page slides too, so the row is under the
  // finger from here on.
  tween::KillAll(false);
}

void GKScroolPanel::OnPointerUp(engine::PointerEventData&) {
  isScroll = false;
  // Snapshot the pages first: CheckPos moves them.
  std::vector<engine::Ref<engine::RectTransform>> pages = sonList;
  for (const auto& rt : pages)
    if (rt)
      if (GKscrollSon* son = rt->gameObject()->GetComponent<GKscrollSon>()) son->CheckPos();
  if (engine::RectTransform* first = page(0); first && first->anchoredPosition().x > 0.f)
    MoveToSon(0, kSettleTime);
  if (engine::RectTransform* last = page(pageCount() - 1); last && last->anchoredPosition().x < 0.f)
    MoveToSon(pageCount() - 1, kSettleTime);
}

}  // namespace Zarn
