/*
 * Ties the win panel's fields to their content keys, including the two headings that the
 * controller swaps after the last level.
 */
#include "game/panels/GameWinPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Zarn {

void GameWinPanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("HomeBtn", HomeBtn);
  v.Field("NextBtn", NextBtn);
  v.Field("ResetBtn", ResetBtn);
  v.Field("AdsBox", AdsBox);
  v.Field("TagImg", TagImg);
  v.Field("audioClip", audioClip);
  v.Field("TitleTxt", TitleTxt);
  v.Field("AllDoneTxt", AllDoneTxt);
}

}  // namespace Zarn
