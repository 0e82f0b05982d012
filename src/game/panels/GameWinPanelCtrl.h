#pragma once
// GameWinPanelCtrl: the controller of the win panel (UI id 3).
//
// The level's win action hands over a picture ("ZRUIUserData" [3, picture]) and shows the
// panel. Each showing enables TagImg only when a picture came (and shows it), hides the
// banner, shows the rectangle advertisement at AdsBox, shows an interstitial, plays the
// panel's sound and clears the user data. The buttons:
//   HomeBtn   LevelManager::BackLevelScene (level select)
//   NextBtn   clears the next level's replay flag, then LevelManager::NextLevel (the next
//             level, or the level-over path after the last one)
//   ResetBtn  sets the current level's replay flag, then LevelManager::ResetLevel
// and each then destroys the panel at the end of the frame; destroying it hides the
// rectangle advertisement.
//
// Only the first tap on any of the three buttons counts: the panel stays up until the end of
// the frame, and a second tap then would start a second level load (a double "next" would
// skip a level).
#include "game/panels/GameWinPanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class GameWinPanelCtrl : public ZRUICtrlTemplate<GameWinPanel> {
public:
  explicit GameWinPanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<GameWinPanel>(std::move(uivo)) {}

  void onClickHome();
  void onClickNext();
  void onClickReset();

protected:
  void created() override;
  void showed() override;
  void destoryed() override;

private:
  // True for the first way out of this showing; later taps are ignored.
  bool leave();

  bool m_leaving = false;
};

}  // namespace Zarn
