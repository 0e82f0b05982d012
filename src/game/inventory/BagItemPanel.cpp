#include "game/inventory/BagItemPanel.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"

namespace Zarn {

void BagItemPanel::Show() {
  if (gameObject()->parentObject()) {
    gameObject()->SetActive(true);
    return;
  }
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(QNEvent::QNUI_GameUI_AddChild, {this});
  // Without a HUD to adopt it the panel would stand outside every canvas, unseen and out of
  // reach; the UI canvas takes it instead.
  if (!gameObject()->parentObject()) {
    engine::LogWarning("BagItemPanel: no HUD adopted the panel; it is shown on the UI canvas");
    ZRUIBaseView::Show();
  }
}

void BagItemPanel::Describe(engine::FieldVisitor& v) {
  ZRUIBaseView::Describe(v);
  v.Field("box", box);
  v.Field("itemImg", itemImg);
  v.Field("okBtn", okBtn);
  v.Field("audioClip", audioClip);
}

}  // namespace Zarn
