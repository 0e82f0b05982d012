#include "game/GameLaunch.h"

namespace Zarn {

void LoadItemAtlas() {}

void RegisterBagPanelCtrl() {}

}  // namespace Zarn
