#pragma once
// GameLosePanelCtrl: the controller of the lose panel (UI id 4).
//
// The level's lose action hands over a picture ("ZRUIUserData" [4, picture]) and shows the
// panel. Each showing does what the win panel's does (picture, banner hidden, rectangle
// advertisement at AdsBox, interstitial, sound, user data cleared). The buttons:
//   HomeBtn   LevelManager::BackLevelScene (level select), then the panel closes
//   ResetBtn  sets the current level's replay flag, LevelManager::ResetLevel, then it closes
//   TipBtn    the HUD's hint flow: the answer panel once the answer is unlocked, else a
//             rewarded video whose full watch unlocks the hint (hint panel) or, with the hint
//             already unlocked, the answer (answer panel)
// It listens to
//   "QNUI_GameUI_AddChild" [view]  adopts the hint, answer and settings panels; the HUD, older
//                                  on the bus, places them last while it exists
//   "ShowRectADS"          []      the rectangle advertisement comes back at AdsBox
// Destroying it hides the rectangle advertisement and drops its listeners.
//
// As on the win panel only the first home or retry tap counts, and the hint button asks for
// no second video while one is showing.
#include <string_view>

#include "frame/ZRValue.h"
#include "game/panels/GameLosePanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class GameLosePanelCtrl : public ZRUICtrlTemplate<GameLosePanel> {
public:
  explicit GameLosePanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<GameLosePanel>(std::move(uivo)) {}

  void onClickHome();
  void onClickReset();
  void onClickTipBtn();
  // The rewarded video's outcome: [bool watched].
  void onTipHandle(std::string_view tag, const ZREventArgs& args);
  void onAddChild(std::string_view tag, const ZREventArgs& args);
  void onShowRectADS(std::string_view tag, const ZREventArgs& args);

protected:
  void created() override;
  void showed() override;
  void destoryed() override;

private:
  bool m_leaving = false;
};

}  // namespace Zarn
