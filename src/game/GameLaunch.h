#pragma once
// The game's share of the launch: the level manager, the item atlas and the controllers of the
// in-level panels. Launch (frame/Launch.cpp) calls these in its own order; each is defined
// beside the code it sets up.
namespace Zarn {

// game/level/LevelLaunch.cpp
void InitLevelManager();    // LevelManager::SP().Init with the default level command
void SubscribeLevelOver();  // the end of the last level leads to the level-select scene

// game/inventory/InventoryLaunch.cpp
void LoadItemAtlas();         // QNAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas")
void RegisterBagPanelCtrl();  // UI id 2, a linked panel

// game/screens/ScreensLaunch.cpp
void InitAchievementMgr();      // AchievementMgr::SP().Init: achievements are recorded
void SubscribeCardLevelOver();  // CardStageScene::LevelOverAction after the last level

// game/panels/PanelLaunch.cpp
void RegisterGameUICtrl();         // UI id 1
void RegisterGameWinPanelCtrl();   // UI id 3
void RegisterGameLosePanelCtrl();  // UI id 4
void RegisterBagItemPanelCtrl();   // UI id 5

}  // namespace Zarn
