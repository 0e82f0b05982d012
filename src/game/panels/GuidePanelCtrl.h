#pragma once
// GuidePanelCtrl: the controller of the guide (UI id 9). The game's clock stops while the guide
// is up: showing it sets the engine's time scale to 0 (timers, physics and animations on game
// time pause; per-frame work does not), hiding or destroying it sets it back to 1, whatever
// changed the scale in between.
#include "game/panels/GuidePanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class GuidePanelCtrl : public ZRUICtrlTemplate<GuidePanel> {
public:
  explicit GuidePanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<GuidePanel>(std::move(uivo)) {}

protected:
  void showed() override;
  void hided() override;
  void destoryed() override;
};

}  // namespace Zarn
