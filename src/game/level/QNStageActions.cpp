#include "game/level/QNStageActions.h"

#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/level/QNHelpUtils.h"

namespace Zarn {

namespace {

void SendStageEvent(std::string_view tag, const ZREventArgs& args) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

}  // namespace

void QNSetStage::Params(fsm::FsmParamVisitor& p) { p.Param("Stage", Stage); }

void QNSetStage::OnEnter() {
  // [0, stage] asks for an absolute stage; a single value would be a step.
  SendStageEvent(QNEvent::ChangeStage, {0, Get(Stage)});
  Finish();
}

void QNCameraVisbleStageBox::Params(fsm::FsmParamVisitor& p) { p.Param("Visble", Visble); }

void QNCameraVisbleStageBox::OnEnter() {
  SendStageEvent(QNEvent::QNUI_GameUI_VisbleStageBtnBox, {Get(Visble), QNHelpUtils::StageVisbleBox_Camera_Mask});
  Finish();
}

}  // namespace Zarn
