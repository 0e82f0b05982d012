/*
 * Ties the lose panel's fields to their content keys, letting the base view describe its own
 * fields first.
 */
#include "game/panels/GameLosePanel.h"

#include "engine/core/Fields.h"

namespace Zarn {

void GameLosePanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("HomeBtn", HomeBtn);
  v.Field("ResetBtn", ResetBtn);
  v.Field("TipBtn", TipBtn);
  v.Field("AdsBox", AdsBox);
  v.Field("TagImg", TagImg);
  v.Field("audioClip", audioClip);
}

}  // namespace Zarn
