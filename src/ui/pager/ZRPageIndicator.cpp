/*
 * Draws one dot per page and swaps sprites as the page changes. A tap only asks the pager for a
 * page; the highlight moves when ShowPage is called here. m_prevPage links the two, as it names
 * the highlighted dot both when Build makes the row and when ShowPage changes it.
 */
#include "ui/pager/ZRPageIndicator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/ZREventTriggerListener.h"

namespace Zarn {

void ZRPageIndicator::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("defaultState", m_defaultState);
  v.Field("selectedState", m_selectedState);
  v.Field("interactive", m_interactive);
  v.Field("space", m_space);
  v.Field("m_PageItemWidth", m_PageItemWidth);
  v.Field("m_PageItemHeight", m_PageItemHeight);
  v.Field("m_layer", m_layer);
}

void ZRPageIndicator::setIPage(IZRPage* page) { m_IPage = engine::Ref<IZRPage>(page); }

void ZRPageIndicator::Build(int count) {
  const std::shared_ptr<engine::Sprite> normal = m_defaultState.get();
  const std::shared_ptr<engine::Sprite> selected = m_selectedState.get();
  if (!normal || !selected) return;
  // A sprite 0.2 world units wide gives a dot 20 wide.
  const glm::vec2 size = normal->worldSize() * 100.f;
  m_PageItemWidth = size.x;
  m_PageItemHeight = size.y;
  const float step = m_PageItemWidth + m_space;
  // The click handlers hold this reference instead of a bare pointer, so a tap after the indicator
  // is gone does nothing.
  engine::Ref<ZRPageIndicator> self(this);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* dot = engine::CreateUIObject("PageItem", transform());
    auto* image = dot->AddComponent<engine::Image>();
    if (m_interactive) {
      ZREventTriggerListener::Get(dot)->OnClick.Add([self](engine::GameObject* go, engine::PointerEventData&) {
        if (ZRPageIndicator* indicator = self.get()) indicator->OnPageItemClick(go);
      });
    }
    // A page chosen before Build is already in m_prevPage, so its dot starts highlighted.
    image->setSprite(i == m_prevPage ? selected : normal);
    if (m_material) image->setMaterial(m_material);
    auto* rt = static_cast<engine::RectTransform*>(dot->transform());
    rt->setSizeDelta({m_PageItemWidth, m_PageItemHeight});
    rt->setLocalScale(glm::vec3(1.f));
    // Centres the row: three dots 20 wide with a space of 10 have a step of 30 and stand at -30, 0
    // and 30.
    rt->setAnchoredPosition({step * float(i) - step * float(count - 1) * 0.5f, 0.f});
  }
}

engine::Image* ZRPageIndicator::DotAt(int index) const {
  engine::Transform* t = transform();
  if (index < 0 || index >= t->childCount()) return nullptr;
  return t->GetChild(index)->gameObject()->GetComponent<engine::Image>();
}

void ZRPageIndicator::ShowPage(int page) {
  if (page == m_prevPage) return;
  if (engine::Image* old = DotAt(m_prevPage)) old->setSprite(m_defaultState.get());
  if (engine::Image* now = DotAt(page)) now->setSprite(m_selectedState.get());
  // Stored even when no dot has this index; the next call then finds no old dot to reset.
  m_prevPage = page;
}

void ZRPageIndicator::OnPageItemClick(engine::GameObject* dot) {
  IZRPage* page = m_IPage.get();
  if (!page || !dot || engine::Input::touchCount() > 1) return;
  // Build adds the dots in page order, so the sibling index is the page number.
  page->ShowPage(dot->transform()->GetSiblingIndex());
}

}  // namespace Zarn
