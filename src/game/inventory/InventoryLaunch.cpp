/*
 * Provides two set-up steps for the inventory: filling the atlas manager and registering the bag's
 * controller.
 */
#include <memory>

#include "game/GameLaunch.h"
#include "game/inventory/BagPanelCtrl.h"
#include "game/inventory/QNAtlasManager.h"
#include "ui/QNUIConfig.h"
#include "ui/UIConfig.h"
#include "ui/ZRUIMananger.h"

namespace Zarn {

void LoadItemAtlas() { QNAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas"); }

void RegisterBagPanelCtrl() {
  // The controller's constructor subscribes to the bus, so pick-ups can queue without a view.
  ZRUIMananger::SP().RegisterUICtrl(QNUIConfig::BagPanel,
                                    std::make_unique<BagPanelCtrl>(UIConfig::GetZRUIVo(QNUIConfig::BagPanel)));
}

}  // namespace Zarn
