#include "game/panels/GameLosePanel.h"

#include "engine/core/Fields.h"

namespace Zarn {

void GameLosePanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("ResetBtn", ResetBtn);
  v.Field("TagImg", TagImg);
  v.Field("audioClip", audioClip);
}

}  // namespace Zarn
