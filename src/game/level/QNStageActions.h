#pragma once
// The level machines' stage actions, both finishing on entry:
//   QNSetStage             {"Stage": 2}      sends "ChangeStage" [0, Stage]
//   QNCameraVisbleStageBox {"Visble": false} sends "QNUI_GameUI_VisbleStageBtnBox"
//                                            [Visble, camera mask]; the HUD keeps the box
//                                            hidden while either of its masks is set
#include "fsm/FsmAction.h"

namespace Zarn {

class QNSetStage : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmInt Stage = 0;
};

class QNCameraVisbleStageBox : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmBool Visble = false;
};

}  // namespace Zarn
