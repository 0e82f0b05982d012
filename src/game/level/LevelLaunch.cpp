#include "game/GameLaunch.h"

namespace Zarn {

void InitLevelManager() {}

void SubscribeLevelOver() {}

}  // namespace Zarn
