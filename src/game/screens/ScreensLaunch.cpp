/*
 * Two free functions that initialise the achievement manager and add the card select's
 * LevelOverAction to the level manager's.
 */
#include "game/GameLaunch.h"
#include "game/level/LevelManager.h"
#include "game/screens/AchievementMgr.h"
#include "game/screens/CardStageScene.h"

namespace Zarn {

void InitAchievementMgr() { AchievementMgr::SP().Init(); }

void SubscribeCardLevelOver() { LevelManager::SP().LevelOverAction.Add(&CardStageScene::LevelOverAction); }

}  // namespace Zarn
