#include "game/panels/GameWinPanel.h"

#include "engine/core/Fields.h"

namespace Zarn {

void GameWinPanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("NextBtn", NextBtn);
  v.Field("TagImg", TagImg);
  v.Field("audioClip", audioClip);
}

}  // namespace Zarn
