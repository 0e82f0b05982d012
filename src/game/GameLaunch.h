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

// game/panels/PanelLaunch.cpp
void RegisterGameUICtrl();         // UI id 1
void RegisterGameWinPanelCtrl();   // UI id 3
void RegisterGameLosePanelCtrl();  // UI id 4
void RegisterBagItemPanelCtrl();   // UI id 5
void RegisterTipPanelCtrl();       // UI id 8
void RegisterSetUpPanelCtrl();     // UI id 7
void RegisterAnswerPanelCtrl();    // UI id 6
void RegisterGuidePanelCtrl();     // UI id 9

}  // namespace Zarn
