/*
 * Starts and stops sounds on behalf of level state machines. The play actions share a base that
 * finds or adds the QNAudioCtrl on the machine's object and remembers it, along with what was
 * played, so that OnExit can end a loop. The stop actions need no controller and go to the audio
 * manager with a clip. Each action finishes on entry, whether or not a sound was found.
 */
#include "game/level/actions/QNAudioActions.h"

#include "audio/QNAudioCtrl.h"
#include "audio/ZRAudioManager.h"
#include "engine/core/GameObject.h"

namespace Zarn {

namespace {

// The clip an object parameter names: {"resource": path} loads it; anything else is none.
std::shared_ptr<engine::AudioClip> ClipOf(const fsm::FsmAction& action, const fsm::FsmGameObject& p) {
  return engine::LoadAudioClip(action.GetResourcePath(p));
}

// Does nothing without a clip or a manager, so callers pass on a failed load unchecked.
void StopOnManager(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  if (ZRAudioManager* manager = ZRAudioManager::TrySP()) manager->StopSound(clip);
}

}  // namespace

QNAudioCtrl* QNAudioPlayBase::Controller() {
  engine::GameObject* go = owner();
  if (!go) {
    LogWarning("no object to play sounds from");
    return nullptr;
  }
  auto* ctrl = go->GetComponent<QNAudioCtrl>();
  // Added on demand; later sound actions on this object then find the same controller.
  if (!ctrl) ctrl = go->AddComponent<QNAudioCtrl>();
  m_QNAudioCtrl = ctrl;
  return ctrl;
}

void QNAudioPlayBase::OnExit() {
  // The Ref is empty if entry found no object or the controller is gone, and then there is nothing
  // to stop.
  if (Get(isLoop) && Get(stopOnExit) && m_QNAudioCtrl) StopOnExit(*m_QNAudioCtrl);
}

void QNAudioPlay::Params(fsm::FsmParamVisitor& p) {
  p.Param("audioClip", audioClip);
  p.Param("isLoop", isLoop);
  p.Param("delayTime", delayTime);
  p.Param("stopOnExit", stopOnExit);
}

void QNAudioPlay::OnEnter() {
  m_clip = ClipOf(*this, audioClip);
  if (QNAudioCtrl* ctrl = Controller()) ctrl->PlaySoundFSMAction(m_clip, Get(delayTime), Get(isLoop));
  Finish();
}

void QNAudioPlay::StopOnExit(QNAudioCtrl& ctrl) { ctrl.StopLoopSound(m_clip); }

void QNAudioIDPlay::Params(fsm::FsmParamVisitor& p) {
  p.Param("audioID", audioID);
  p.Param("isLoop", isLoop);
  p.Param("delayTime", delayTime);
  p.Param("stopOnExit", stopOnExit);
}

void QNAudioIDPlay::OnEnter() {
  // Kept because audioID may read differently by the time the state is left, and the loop to stop
  // is the one started here.
  m_playedID = Get(audioID);
  if (QNAudioCtrl* ctrl = Controller()) ctrl->PlaySFXFSMAction(m_playedID, Get(delayTime), Get(isLoop));
  Finish();
}

void QNAudioIDPlay::StopOnExit(QNAudioCtrl& ctrl) { ctrl.StopLoopSFX(m_playedID); }

void QNAudioStop::Params(fsm::FsmParamVisitor& p) { p.Param("audioClip", audioClip); }

void QNAudioStop::OnEnter() {
  StopOnManager(ClipOf(*this, audioClip));
  Finish();
}

void QNAudioIDStop::Params(fsm::FsmParamVisitor& p) { p.Param("audioID", audioID); }

void QNAudioIDStop::OnEnter() {
  const std::string id = Get(audioID);
  // An empty id names no sound, so nothing is loaded for it.
  if (!id.empty()) StopOnManager(QNAudioCtrl::LoadSFX(id));
  Finish();
}

}  // namespace Zarn
