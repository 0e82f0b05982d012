#pragma once
// GameWinPanelCtrl: the controller of the win panel (UI id 3).
//
// PLACEHOLDER until the full win panel is built. Each showing puts the picture the level
// handed over ("ZRUIUserData" [3, picture]) into TagImg, plays the panel's sound and clears the
// user data. The next button clears the next level's replay flag, calls
// LevelManager::NextLevel (the next level, or the level-over path after the last one) and
// destroys the panel at the end of the frame. The full panel adds the home and replay buttons
// and the advertisements.
#include "game/panels/GameWinPanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class GameWinPanelCtrl : public ZRUICtrlTemplate<GameWinPanel> {
public:
  explicit GameWinPanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<GameWinPanel>(std::move(uivo)) {}

  void onClickNext();

protected:
  void created() override;
  void showed() override;
};

}  // namespace Zarn
