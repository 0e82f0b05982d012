#pragma once
// The level machines' ending and touch actions, all finishing on entry.
//
//   QNGameWin  {"sprite": {"resource": "Pictures/Win1"}}   the level is won
//   QNGameLose {"sprite": null}                            the level is lost
//   QNTouchBan {"IsGlobal": false, "Ban": true}            taps on scene objects stop
//
// The win runs, in one frame: the drag in progress is abandoned, the main camera's 2D raycaster
// is switched off, "GameTouchBan" [false], "LevelWin" (the level manager records the win),
// analytics "关卡"+id completed, "ZRUIUserData" [3, picture] when a picture is named,
// "ZRUIShow" [3], "GameOver" (the level scene clears itself one frame later). The loss is the
// same without "LevelWin" and analytics, with the lose panel's id 4.
//
// The picture travels as ZRValue::Any(std::shared_ptr<engine::Sprite>); a picture that does
// not load is logged in the machine's log and the panel opens without one.
#include "fsm/FsmAction.h"

namespace Zarn {

class QNGameEndBase : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;

  fsm::FsmGameObject sprite;

protected:
  // The whole sequence; `win` adds the record and the analytics report.
  void End(bool win, int panelId);
};

class QNGameWin : public QNGameEndBase {
public:
  void OnEnter() override;
};

class QNGameLose : public QNGameEndBase {
public:
  void OnEnter() override;
};

class QNTouchBan : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  // True: the frame's input module ignores every pointer input, UI included. False: only the
  // main camera's 2D raycaster follows Ban, and the HUD's stage buttons hear "GameTouchBan".
  fsm::FsmBool IsGlobal = false;
  fsm::FsmBool Ban = false;
};

// The main camera's 2D raycaster switched on or off; nothing when there is none.
void SetMainCameraRaycaster(bool on);

}  // namespace Zarn
