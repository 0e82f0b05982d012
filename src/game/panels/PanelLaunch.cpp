#include "game/GameLaunch.h"

namespace Zarn {

void RegisterGameUICtrl() {}

void RegisterGameWinPanelCtrl() {}

void RegisterGameLosePanelCtrl() {}

void RegisterBagItemPanelCtrl() {}

}  // namespace Zarn
