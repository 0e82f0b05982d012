/*
 * Ties the HUD view's fields to the content keys they are read from, with the base view's own
 * fields described first.
 */
#include "game/panels/GameUI.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Zarn {

void GameUI::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("TipBtn", TipBtn);
  v.Field("MenuBtn", MenuBtn);
  v.Field("StageBtnBox", StageBtnBox);
  v.Field("PreStageBtn", PreStageBtn);
  v.Field("NextStageBtn", NextStageBtn);
  v.Field("TipLight", TipLight);
}

}  // namespace Zarn
