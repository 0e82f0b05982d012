#pragma once
// The game layer's event tags. Payloads, senders and receivers:
//   GameTouchBan        [bool touch allowed]   win/lose/touch-ban actions -> HUD stage buttons
//   GameOver            none                   win/lose actions -> LevelScene clears itself
//   PickUpItem          [int item id]          pick-up action -> bag
//   DeleteItem          [int item id, bool whole pile]  delete-item action -> bag
//   BagAddItem          none                   item detail panel's OK -> bag
//   BagDragItem         [BagItem cell]         a bag cell starting a drag -> bag
//   BagItemDrop         [bool consume]         the drag image on lift -> bag
//   ChangeStage         [int step] or [0, int stage]   HUD buttons, set-stage action -> LevelScene
//   LevelWin            none                   win action -> LevelManager records the win
//   Achievement         [int achievement id]   achievement action -> achievements manager
//   ShowRectADS         none                   hint panel / rect-ad controller -> lose panel
//   QNUI_GameUI_UpdateStageBtn    [int -1 single, 0 first, 1 middle, 2 last] -> HUD
//   QNUI_GameUI_VisbleStageBtnBox [bool visible, int mask] -> HUD
//   QNUI_GameUI_AddChild          [a UI view] -> HUD adopts it; lose panel
//   QNUI_GameUI_UpdateTipBtn      none         progress manager on a hint/answer unlock -> HUD
// The achievement action also sends KDAchievement [int achievement id] for the card.
#include <string_view>

namespace Zarn {

struct QNEvent {
  static constexpr std::string_view GameTouchBan = "GameTouchBan";
  static constexpr std::string_view GameOver = "GameOver";
  static constexpr std::string_view PickUpItem = "PickUpItem";
  static constexpr std::string_view DeleteItem = "DeleteItem";
  static constexpr std::string_view BagAddItem = "BagAddItem";
  static constexpr std::string_view BagDragItem = "BagDragItem";
  static constexpr std::string_view BagItemDrop = "BagItemDrop";
  static constexpr std::string_view ChangeStage = "ChangeStage";
  static constexpr std::string_view LevelWin = "LevelWin";
  static constexpr std::string_view Achievement = "Achievement";
  static constexpr std::string_view ShowRectADS = "ShowRectADS";
  static constexpr std::string_view QNUI_GameUI_UpdateStageBtn = "QNUI_GameUI_UpdateStageBtn";
  static constexpr std::string_view QNUI_GameUI_VisbleStageBtnBox = "QNUI_GameUI_VisbleStageBtnBox";
  static constexpr std::string_view QNUI_GameUI_AddChild = "QNUI_GameUI_AddChild";
  static constexpr std::string_view QNUI_GameUI_UpdateTipBtn = "QNUI_GameUI_UpdateTipBtn";
  static constexpr std::string_view KDAchievement = "KDAchievement";
};

}  // namespace Zarn
