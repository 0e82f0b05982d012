#include "frame/ZRDirector.h"
#include "game/GameLaunch.h"
#include "game/level/LevelManager.h"

namespace Zarn {

void InitLevelManager() { LevelManager::SP().Init(nullptr); }

// After the last level the player goes back to the level list. This plain level select is a
// stand-in: the card level select installs its own level-over callback when it arrives.
void SubscribeLevelOver() {
  LevelManager::SP().LevelOverAction.Add([] { ZRDirector::SP().LoadScene(LevelManager::kStageSceneName); });
}

}  // namespace Zarn
