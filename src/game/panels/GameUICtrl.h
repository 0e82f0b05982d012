#pragma once
// GameUICtrl: the controller of the HUD (UI id 1).
//
// Everything reaches the HUD through the event bus:
//   "QNUI_GameUI_UpdateStageBtn"    [int position]       which stage buttons are shown
//   "QNUI_GameUI_UpdateTipBtn"      []                   lights the hint button once unlocked
//   "QNUI_GameUI_VisbleStageBtnBox" [bool visible, int mask]  a reason to hide the stage box
//   "QNUI_GameUI_AddChild"          [view]               adopts an in-level panel's view
//   "GameTouchBan"                  [bool touch allowed] switches the stage buttons on or off
// and it sends "ZRUIShow" for the settings (7), hint (8) and answer (6) panels and
// "ChangeStage" [+1 / -1] for its stage buttons.
//
// The stage box is hidden for as long as any reason holds (m_VisbleTag, one bit per reason:
// QNHelpUtils::StageVisbleBox_Switch_Mask while a stage switch runs, StageVisbleBox_Camera_Mask
// on the level's request). While the HUD exists, QNHelpUtils::ItemDragLayer is its root.
#include <cstdint>
#include <string_view>

#include "frame/ZRValue.h"
#include "game/panels/GameUI.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class GameUICtrl : public ZRUICtrlTemplate<GameUI> {
public:
  explicit GameUICtrl(ZRUIVo uivo) : ZRUICtrlTemplate<GameUI>(std::move(uivo)) {}
  ~GameUICtrl() override;

  std::int32_t VisbleTag() const { return m_VisbleTag; }

  void onUpdateStageBtn(std::string_view tag, const ZREventArgs& args);
  void onUpdateTipBtn(std::string_view tag, const ZREventArgs& args);
  void onVisbleStageBtnBox(std::string_view tag, const ZREventArgs& args);
  void onAddChild(std::string_view tag, const ZREventArgs& args);
  void onGameTouchBan(std::string_view tag, const ZREventArgs& args);

  void onClickPreStage();
  void onClickNextStage();
  void onClickTipBtn();
  void onClickMenuBtn();
  // The rewarded video's outcome: [bool watched].
  void onTipHandle(std::string_view tag, const ZREventArgs& args);
  void onShowAnswer();

protected:
  void created() override;
  void destoryed() override;

private:
  void setStageBox(bool visible, std::int32_t mask);
  void clickStage(int step);

  std::int32_t m_VisbleTag = 0;
};

}  // namespace Zarn
