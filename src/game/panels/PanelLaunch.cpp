#include <memory>

#include "game/GameLaunch.h"
#include "game/inventory/BagItemPanelCtrl.h"
#include "game/panels/GameLosePanelCtrl.h"
#include "game/panels/GameUICtrl.h"
#include "game/panels/GameWinPanelCtrl.h"
#include "ui/QNUIConfig.h"
#include "ui/UIConfig.h"
#include "ui/ZRUIMananger.h"

namespace Zarn {
namespace {

// Builds the panel's controller from its registration record and hands it to the UI manager.
template <class Ctrl>
void RegisterCtrl(int uiid) {
  ZRUIMananger::SP().RegisterUICtrl(uiid, std::make_unique<Ctrl>(UIConfig::GetZRUIVo(uiid)));
}

}  // namespace

void RegisterGameUICtrl() { RegisterCtrl<GameUICtrl>(QNUIConfig::GameUI); }

void RegisterGameWinPanelCtrl() { RegisterCtrl<GameWinPanelCtrl>(QNUIConfig::GameWinPanel); }

void RegisterGameLosePanelCtrl() { RegisterCtrl<GameLosePanelCtrl>(QNUIConfig::GameLosePanel); }

void RegisterBagItemPanelCtrl() { RegisterCtrl<BagItemPanelCtrl>(QNUIConfig::BagItemPanel); }

}  // namespace Zarn
