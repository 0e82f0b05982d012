#pragma once
// GameLosePanelCtrl: the controller of the lose panel (UI id 4).
//
// PLACEHOLDER until the full lose panel is built. Each showing puts the level's picture
// ("ZRUIUserData" [4, picture]) into TagImg, plays the panel's sound and clears the user data.
// The replay button sets the current level's replay flag, calls LevelManager::ResetLevel and
// destroys the panel at the end of the frame. Like the full panel it adopts the views that
// announce themselves with "QNUI_GameUI_AddChild" (the HUD, older on the bus, places them
// last while it exists). The full panel adds the home and hint buttons, the rewarded-video
// flow and the advertisements with "ShowRectADS".
#include <string_view>

#include "frame/ZRValue.h"
#include "game/panels/GameLosePanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class GameLosePanelCtrl : public ZRUICtrlTemplate<GameLosePanel> {
public:
  explicit GameLosePanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<GameLosePanel>(std::move(uivo)) {}

  void onClickReset();
  void onAddChild(std::string_view tag, const ZREventArgs& args);

protected:
  void created() override;
  void showed() override;
  void destoryed() override;
};

}  // namespace Zarn
