/*
 * Ties each in-level panel id in QNUIConfig to the controller class that runs the panel. Every
 * Register function here is the same step with another pair: look up the id's record, build the
 * controller from it and give it to the UI manager. The pairing of id and class is checked by
 * nothing in this code, so a wrong pair would compile.
 */
#include <memory>

#include "game/GameLaunch.h"
#include "game/inventory/BagItemPanelCtrl.h"
#include "game/panels/GameLosePanelCtrl.h"
#include "game/panels/GameUICtrl.h"
#include "game/panels/AnswerPanelCtrl.h"
#include "game/panels/GameWinPanelCtrl.h"
#include "game/panels/GuidePanelCtrl.h"
#include "game/panels/SetUpPanelCtrl.h"
#include "game/panels/TipPanelCtrl.h"
#include "ui/QNUIConfig.h"
#include "ui/UIConfig.h"
#include "ui/ZRUIMananger.h"

namespace Zarn {
namespace {

// Builds the panel's controller from its registration record and hands it to the UI manager.
template <class Ctrl>
void RegisterCtrl(int uiid) {
  // One id serves both the lookup and the registration, so record and controller cannot drift
  // apart. Each call builds a fresh controller, which the manager receives as a unique_ptr.
  ZRUIMananger::SP().RegisterUICtrl(uiid, std::make_unique<Ctrl>(UIConfig::GetZRUIVo(uiid)));
}

}  // namespace

void RegisterGameUICtrl() { RegisterCtrl<GameUICtrl>(QNUIConfig::GameUI); }

void RegisterGameWinPanelCtrl() { RegisterCtrl<GameWinPanelCtrl>(QNUIConfig::GameWinPanel); }

void RegisterGameLosePanelCtrl() { RegisterCtrl<GameLosePanelCtrl>(QNUIConfig::GameLosePanel); }

void RegisterBagItemPanelCtrl() { RegisterCtrl<BagItemPanelCtrl>(QNUIConfig::BagItemPanel); }

void RegisterTipPanelCtrl() { RegisterCtrl<TipPanelCtrl>(QNUIConfig::TipPanel); }

void RegisterSetUpPanelCtrl() { RegisterCtrl<SetUpPanelCtrl>(QNUIConfig::SetUpPanel); }

void RegisterAnswerPanelCtrl() { RegisterCtrl<AnswerPanelCtrl>(QNUIConfig::AnswerPanel); }

void RegisterGuidePanelCtrl() { RegisterCtrl<GuidePanelCtrl>(QNUIConfig::GuidePanel); }

}  // namespace Zarn
