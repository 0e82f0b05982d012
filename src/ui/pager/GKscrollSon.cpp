/*
 * Ties a page to its panel: InitSon stores the links, pointer events pass through to the panel,
 * and the panel's release handling calls back into CheckPos on each page.
 */
#include "ui/pager/GKscrollSon.h"

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "ui/pager/GKScroolPanel.h"

namespace Zarn {

void GKscrollSon::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("father", father);
  v.Field("ID", ID);
  v.Field("lastPointer", lastPointer);
  v.Field("me", me);
}

void GKscrollSon::InitSon(GKScroolPanel* panel, int index) {
  father = panel;
  ID = index;
  // Null when the object has a plain transform; CheckPos then does nothing.
  me = dynamic_cast<engine::RectTransform*>(transform());
}

void GKscrollSon::CheckPos() {
  GKScroolPanel* panel = father.get();
  engine::RectTransform* rt = me.get();
  if (!panel || !rt) return;
  // With a pitch of 600 the limit is 300: a page at x = -250 is centred, while one at exactly 300
  // is not.
  if (glm::length(rt->anchoredPosition()) < panel->pitch() * 0.5f) panel->MoveToSon(ID, GKScroolPanel::kSettleTime);
}

void GKscrollSon::OnPointerDown(engine::PointerEventData& e) {
  if (GKScroolPanel* panel = father.get()) panel->OnPointerDown(e);
}

void GKscrollSon::OnPointerUp(engine::PointerEventData& e) {
  if (GKScroolPanel* panel = father.get()) panel->OnPointerUp(e);
  if (engine::RectTransform* rt = me.get()) lastPointer = rt->anchoredPosition();
}

}  // namespace Zarn
