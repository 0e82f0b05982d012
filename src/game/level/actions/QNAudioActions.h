#pragma once
// The level state machines' sound actions (editor category "Quillon"). They play through the
// QNAudioCtrl on the machine's own object (added when missing) and stop through the audio
// manager.
//
//   QNAudioPlay    {"audioClip": {"resource": "Audio/door"}, "isLoop": false,
//                   "delayTime": 0, "stopOnExit": false}
//   QNAudioIDPlay  {"audioID": "door", "isLoop": false, "delayTime": 0, "stopOnExit": false}
//                  play the clip (by id: the audio root path followed by the id) after
//                  delayTime seconds and finish; a loop set to stopOnExit is stopped when the
//                  state is left
//   QNAudioStop    {"audioClip": {"resource": "Audio/door"}}
//   QNAudioIDStop  {"audioID": "door"}
//                  stop the looping sound registered under the clip's name; finish
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "fsm/FsmAction.h"

namespace Zarn {

class QNAudioCtrl;

// What both play actions share: finding the controller and stopping on exit.
class QNAudioPlayBase : public fsm::FsmAction {
public:
  void OnExit() override;

protected:
  // The controller on the machine's object, added when missing; null without an object.
  QNAudioCtrl* Controller();
  virtual void StopOnExit(QNAudioCtrl& ctrl) = 0;

  fsm::FsmBool isLoop;
  fsm::FsmFloat delayTime;
  fsm::FsmBool stopOnExit;
  engine::Ref<QNAudioCtrl> m_QNAudioCtrl;
};

class QNAudioPlay : public QNAudioPlayBase {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

private:
  void StopOnExit(QNAudioCtrl& ctrl) override;

  fsm::FsmGameObject audioClip;
  std::shared_ptr<engine::AudioClip> m_clip;  // the clip played on entry
};

class QNAudioIDPlay : public QNAudioPlayBase {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

private:
  void StopOnExit(QNAudioCtrl& ctrl) override;

  fsm::FsmString audioID;
  std::string m_playedID;  // the id played on entry
};

class QNAudioStop : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

private:
  fsm::FsmGameObject audioClip;
};

class QNAudioIDStop : public fsm::FsmAction {
public:
  void Params(fsm::FsmParamVisitor& p) override;
  void OnEnter() override;

private:
  fsm::FsmString audioID;
};

}  // namespace Zarn
