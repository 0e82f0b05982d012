#pragma once
// QNAudioCtrl: the level sound controller, one per object that carries a level state machine.
// The sound actions of the machines find it on their object (adding it when missing) and play
// sounds through it, by id ("door" -> QNConfig::AudioRootPath() + "door") or by clip, at once
// or after a delay, once or looping.
//
// It remembers the looping sounds it started, keyed by the clip's name, so that they can be
// stopped by id or clip; disabling the component stops them all. One-shots are not remembered.
// Because entries are keyed by clip name, StopLoopSFX finds an id only when the id is the
// clip's name: an id with a folder part ("Other/tone") is stopped by its clip or on disable.
//
// It holds no channels of its own; everything goes to ZRAudioManager::SP(). With no manager
// installed every operation does nothing. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

namespace Zarn {

class QNAudioCtrl : public engine::Component {
public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // Delays at or below this play at once, in the same frame.
  static constexpr float kImmediateDelay = 0.00001f;

  // The clip of a sound id: the configured audio root path followed by the id. None when the
  // path names no clip (logged once per path by the loader).
  static Clip LoadSFX(std::string_view audioID);

  // For the state-machine sound actions.
  void PlaySFXFSMAction(std::string_view audioID, float delayTime, bool loop);
  void PlaySoundFSMAction(Clip audioClip, float delayTime, bool loop);

  // For scene events and code.
  void PlaySFX(std::string_view audioID);
  void PlayLoopSFX(std::string_view audioID);
  void StopLoopSFX(std::string_view audioID);
  void PlaySound(Clip audioClip);
  void PlayLoopSound(Clip audioClip);
  void StopLoopSound(const Clip& audioClip);

  // The common play step: a loop this component already plays is not started again; a loop
  // is remembered under the clip's name (the first clip of a name keeps the entry).
  void playSound(Clip audioClip, bool loop);

  // The looping sounds this component started, by clip name.
  const std::map<std::string, Clip, std::less<>>& Sounds() const { return m_sounds; }
  bool HoldsClip(const Clip& audioClip) const;

  void Awake() override;
  void OnDisable() override;

private:
  void PlayWithDelay(Clip audioClip, float delayTime, bool loop);
  // The waiting routine of a delayed play; it belongs to this component, so deactivating or
  // destroying the object drops the pending sound.
  static engine::Routine delayPlaySound(engine::Ref<QNAudioCtrl> self, Clip audioClip, bool loop,
                                        float time);

  std::map<std::string, Clip, std::less<>> m_sounds;
};

// The scene component of levels that change the background music. It silences the music
// when it starts; scene events call changeMusic and resetBGM. Music files are resource paths
// below the configured audio root ("Audio/bgm1").
class GKchangeBGM : public engine::Component {
public:
  static std::string MusicPath(std::string_view name);

  void stopBGM();
  // Plays the music `name` below the audio root ("bgm2" -> "Audio/bgm2"), as the launch
  // and resetBGM name their tracks, so that resetBGM can stop what this started.
  void changeMusic(std::string_view name);
  // Stops "bgm2" if it plays, then plays "bgm1" (which goes on if it already plays).
  void resetBGM();

  void Start() override { stopBGM(); }
};

// The two components and their bindable operations.
void RegisterLevelSoundTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
