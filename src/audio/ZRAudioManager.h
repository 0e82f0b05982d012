#pragma once
// ZRAudioManager: the run's one audio manager. It plays one music track at a time and any
// number of sounds, one-shot or looping, holds the music and sound volumes as whole
// percentages, and releases finished sound channels once per frame.
//
// Every channel is an engine audio source on one object, the audio root (the director's host
// object, which lives for the run), so music and looping sounds carry on across scene loads.
// Sounds are named by a resource path ("Audio/click") or by a clip the caller holds; a looping
// sound is registered under its name (the text after the path's last "/", or the clip's
// name) until it is stopped by that name.
//
// The director constructs it with its host object, publishes it with SetSP and calls Update
// once per frame, late, after the event bus and the scheduler. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "audio/ZRBaseAudio.h"
#include "engine/core/GameObject.h"

namespace Zarn {

class ZRAudioManager {
public:
  explicit ZRAudioManager(engine::GameObject* audioRoot);
  ~ZRAudioManager();
  ZRAudioManager(const ZRAudioManager&) = delete;
  ZRAudioManager& operator=(const ZRAudioManager&) = delete;

  // The one manager of the game, installed by the director right after construction.
  static ZRAudioManager& SP();
  static ZRAudioManager* TrySP() { return s_sp; }
  static void SetSP(ZRAudioManager* manager) { s_sp = manager; }

  // Switches the music to the clip at `file` and plays it. The current track's own file does
  // nothing, even after StopMusic; the empty text does nothing.
  void PlayMusic(std::string_view file);
  // No file at all: silences the music, so that the next PlayMusic of any file starts it.
  void PlayMusic(std::nullopt_t);
  void PlaySound(std::string_view file, bool loop);
  void PlaySound(std::shared_ptr<engine::AudioClip> clip, bool loop);
  // Stops the music when its track is `file`; the channel keeps its file.
  void StopMusic(std::string_view file);
  // Stops the looping sound registered under the name; released at the next Update.
  void StopSound(std::string_view file);
  void StopSound(const std::shared_ptr<engine::AudioClip>& clip);
  // Stops every registered looping sound; one-shots and the music go on.
  void StopAllSound();

  // Percent; not clamped (callers pass 0..100). Setting the present value changes nothing.
  int MusicVolume() const { return m_musicVolume; }
  void SetMusicVolume(int value);
  // A change reaches the registered looping sounds; one-shots keep their starting volume.
  int SoundVolume() const { return m_soundVolume; }
  void SetSoundVolume(int value);
  engine::GameObject* AudioRoot() const { return m_audioRoot.get(); }

  // Releases the sound channels that finished or were stopped on request.
  void Update();

  // Pushes a channel onto the head of the list of unreleased sound channels.
  void addList(std::shared_ptr<ZRBaseAudio> audio);
  // The text after the last "/" of `filePath` (all of it when it has none).
  static std::string getName(std::string_view filePath);

  // What the manager holds, for tests and tools.
  const ZRBaseAudio* Music() const { return m_music.get(); }
  const ZRBaseAudio* FindSound(std::string_view name) const;
  std::size_t RegisteredSoundCount() const { return m_soundDic.size(); }
  const ZRBaseAudio* ListHead() const { return m_lists.get(); }
  std::size_t ListCount() const;

private:
  void Start(ZRBaseAudio& audio);

  static inline ZRAudioManager* s_sp = nullptr;

  std::shared_ptr<ZRBaseAudio> m_music;
  std::unordered_map<std::string, std::shared_ptr<ZRBaseAudio>> m_soundDic;
  engine::Ref<engine::GameObject> m_audioRoot;
  int m_musicVolume = 100;
  int m_soundVolume = 100;
  std::shared_ptr<ZRBaseAudio> m_lists;
};

}  // namespace Zarn
