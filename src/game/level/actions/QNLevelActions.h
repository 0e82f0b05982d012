#pragma once
// The level machines' small actions:
//
//   QNInitState       {}                                      the machine resumes where it was
//                                                             when its object is enabled again
//   QNFsmChangeState  {"FsmComponent": {"ref": 7, "component": "StateMachine"},
//                      "StateName": "Open"}                   switches that machine (or makes
//                                                             the state its start state)
//   QNDestroySelf     {"gameObject": "owner", "delay": 0}     destroys the object at the end of
//                                                             the frame, or after delay seconds
//   QNVector2Distance {"oneVariable": {"var": "a"}, "towVariable": {"var": "b"},
//                      "storeDistance": {"var": "d"}, "everyFrame": false}
//                                                             2D distance (z ignored)
//   QNAchievement     {"AchievementID": 3}                    "Achievement" then "KDAchievement"
//   QNDeleteBagItem   {"itemID": 1001, "deleteAll": false}    "DeleteItem" [itemID, deleteAll]
// All but QNVector2Distance with everyFrame finish on entry.
#include "fsm/FsmAction.h"

namespace fsm {
class StateMachine;
}

namespace Zarn {

class QNInitState : public fsm::FsmAction {
public:
  void OnInit() override;
  void OnEnter() override { Finish(); }
};

class QNFsmChangeState : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmGameObject FsmComponent;
  fsm::FsmString StateName;
};

class QNDestroySelf : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmGameObject gameObject = fsm::FsmObject::Owner();
  fsm::FsmFloat delay = 0.f;  // seconds of game time, 0..5 in content
};

class QNVector2Distance : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override { Compute(); }

  fsm::FsmVec3 oneVariable;
  fsm::FsmVec3 towVariable;
  fsm::FsmFloat storeDistance;
  bool everyFrame = false;

private:
  void Compute();
};

class QNAchievement : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmInt AchievementID = 0;
};

class QNDeleteBagItem : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

  fsm::FsmInt itemID = 0;
  fsm::FsmBool deleteAll = false;
};

// The machine a state-machine parameter names: the component itself, or the first machine of
// the named object. Null when there is none.
fsm::StateMachine* ParamMachine(const fsm::FsmAction& action, const fsm::FsmGameObject& param);

}  // namespace Zarn
