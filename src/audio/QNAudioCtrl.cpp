/*
 * Plays level sounds and switches background music by passing requests to the audio manager.
 * Sounds asked for by id become clips in LoadSFX, then join those given as clips in playSound,
 * either directly or after the wait set up by PlayWithDelay. playSound enters loops in m_sounds,
 * which the stop methods and OnDisable read to know what to silence. The music component keeps no
 * state of its own and works through the manager's current track.
 */
#include "audio/QNAudioCtrl.h"

#include <optional>
#include <utility>

#include "audio/ZRAudioManager.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "game/config/QNConfig.h"

namespace Zarn {

namespace {
ZRAudioManager* Manager() { return ZRAudioManager::TrySP(); }
}  // namespace

QNAudioCtrl::Clip QNAudioCtrl::LoadSFX(std::string_view audioID) {
  // An empty id would leave just the root path, so it yields no clip; the play methods drop a null
  // clip.
  if (audioID.empty()) return nullptr;
  return engine::LoadAudioClip(QNConfig::AudioRootPath() + std::string(audioID));
}

void QNAudioCtrl::Awake() { m_sounds.clear(); }

bool QNAudioCtrl::HoldsClip(const Clip& audioClip) const {
  // Compares clip pointers, not names: another clip that shares a held clip's name does not count
  // as held.
  for (const auto& [name, clip] : m_sounds)
    if (clip == audioClip) return true;
  return false;
}

void QNAudioCtrl::playSound(Clip audioClip, bool loop) {
  if (!audioClip) return;
  if (loop && HoldsClip(audioClip)) return;
  if (ZRAudioManager* manager = Manager()) manager->PlaySound(audioClip, loop);
  if (loop) {
    const std::string name = audioClip->name();
    // emplace leaves an existing entry alone, which matches the manager: it also ignores a loop
    // whose name is already registered.
    m_sounds.emplace(name, std::move(audioClip));
  }
}

void QNAudioCtrl::PlayWithDelay(Clip audioClip, float delayTime, bool loop) {
  if (!audioClip) return;
  if (delayTime <= kImmediateDelay) {
    playSound(std::move(audioClip), loop);
    return;
  }
  // The duplicate check for loops runs in playSound after the wait, so two delayed requests for
  // one loop both wait and the second is then dropped.
  StartRoutine(delayPlaySound(engine::Ref<QNAudioCtrl>(this), std::move(audioClip), loop, delayTime),
               "delayPlaySound");
}

engine::Routine QNAudioCtrl::delayPlaySound(engine::Ref<QNAudioCtrl> self, Clip audioClip, bool loop,
                                            float time) {
  co_await engine::WaitSeconds{time};
  // The component may be gone once the wait ends, hence a static routine that tests its Ref before
  // use. The clip is a by-value parameter, so the routine keeps it alive meanwhile.
  if (self) self->playSound(std::move(audioClip), loop);
}

void QNAudioCtrl::PlaySFXFSMAction(std::string_view audioID, float delayTime, bool loop) {
  PlayWithDelay(LoadSFX(audioID), delayTime, loop);
}

void QNAudioCtrl::PlaySoundFSMAction(Clip audioClip, float delayTime, bool loop) {
  PlayWithDelay(std::move(audioClip), delayTime, loop);
}

void QNAudioCtrl::PlaySFX(std::string_view audioID) {
  if (Clip clip = LoadSFX(audioID)) playSound(std::move(clip), false);
}

void QNAudioCtrl::PlayLoopSFX(std::string_view audioID) {
  if (Clip clip = LoadSFX(audioID)) playSound(std::move(clip), true);
}

void QNAudioCtrl::StopLoopSFX(std::string_view audioID) {
  const auto it = m_sounds.find(audioID);
  if (it == m_sounds.end()) return;
  // Stop first, erase second: the manager is given the clip stored in the entry.
  if (ZRAudioManager* manager = Manager()) manager->StopSound(it->second);
  m_sounds.erase(it);
}

void QNAudioCtrl::PlaySound(Clip audioClip) { playSound(std::move(audioClip), false); }

void QNAudioCtrl::PlayLoopSound(Clip audioClip) { playSound(std::move(audioClip), true); }

void QNAudioCtrl::StopLoopSound(const Clip& audioClip) {
  if (!audioClip) return;
  for (auto it = m_sounds.begin(); it != m_sounds.end(); ++it) {
    if (it->second != audioClip) continue;
    if (ZRAudioManager* manager = Manager()) manager->StopSound(audioClip);
    m_sounds.erase(it);
    // The erase invalidates the iterator, so the loop must end here. One match is enough, because
    // playSound refuses a loop whose clip is already held.
    return;
  }
}

void QNAudioCtrl::OnDisable() {
  if (ZRAudioManager* manager = Manager())
    for (const auto& [name, clip] : m_sounds) manager->StopSound(clip);
  m_sounds.clear();
}

std::string GKchangeBGM::MusicPath(std::string_view name) {
  return QNConfig::AudioRootPath() + std::string(name);
}

void GKchangeBGM::stopBGM() {
  // nullopt selects the overload that silences the music; an empty string would be ignored by the
  // manager.
  if (ZRAudioManager* manager = Manager()) manager->PlayMusic(std::nullopt);
}

void GKchangeBGM::changeMusic(std::string_view name) {
  if (!name.empty())
    if (ZRAudioManager* manager = Manager()) manager->PlayMusic(MusicPath(name));
}

void GKchangeBGM::resetBGM() {
  ZRAudioManager* manager = Manager();
  if (!manager) return;
  // Acts only when bgm2 is the current track. With another track playing, say bgm3, this line does
  // nothing and the next one replaces bgm3 with bgm1.
  manager->StopMusic(MusicPath("bgm2"));
  manager->PlayMusic(MusicPath("bgm1"));
}

void RegisterLevelSoundTypes(engine::TypeRegistry& registry) {
  registry.Register<QNAudioCtrl>("QNAudioCtrl")
      .Base<engine::Component>()
      .Method("PlaySFX", &QNAudioCtrl::PlaySFX)
      .Method("PlayLoopSFX", &QNAudioCtrl::PlayLoopSFX)
      .Method("StopLoopSFX", &QNAudioCtrl::StopLoopSFX);
  registry.Register<GKchangeBGM>("GKchangeBGM")
      .Base<engine::Component>()
      .Method("stopBGM", &GKchangeBGM::stopBGM)
      .Method("changeMusic", &GKchangeBGM::changeMusic)
      .Method("resetBGM", &GKchangeBGM::resetBGM);
}

}  // namespace Zarn
