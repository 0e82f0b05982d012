#pragma once
// ZRBaseAudio: one playback channel of the audio manager, an engine audio source on the
// manager's audio root object.
//
// A channel is initialised from a resource path (the clip is loaded from it) or from a clip
// the caller holds. The music channel is re-initialised for every new track and keeps its
// source; every sound channel is made for one request and destroyed when the manager
// releases it. Channels are shared: the manager's list owns them, and a looping channel is
// also held by the manager's map of sounds registered by name.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace Zarn {

class ZRBaseAudio {
public:
  ZRBaseAudio() = default;
  ZRBaseAudio(const ZRBaseAudio&) = delete;
  ZRBaseAudio& operator=(const ZRBaseAudio&) = delete;

  // The manager's list of sound channels: Next is older, Prev newer. Internal to the manager.
  std::shared_ptr<ZRBaseAudio> Next;
  ZRBaseAudio* Prev = nullptr;

  // A new music channel: loops, does not play on awake.
  static std::shared_ptr<ZRBaseAudio> CreateBGMusic(std::string_view file);
  // Re-initialises the music channel `sound` with another track (an empty file: none).
  static void ChangeBGMusic(ZRBaseAudio& sound, std::string_view file);
  static std::shared_ptr<ZRBaseAudio> CreateBGSound(std::string_view file, bool loop, bool playOnAwake);
  static std::shared_ptr<ZRBaseAudio> CreateBGSound(std::shared_ptr<engine::AudioClip> audioClip,
                                                    std::string_view file, bool loop, bool playOnAwake);

  // Makes (first time) or reuses the source on the manager's audio root and assigns the clip
  // loaded from `file`. Plays nothing.
  void Init(std::string_view file, bool loop, bool playOnAwake);
  // The same with a clip handed in; the channel then holds no loaded asset.
  void Init(std::shared_ptr<engine::AudioClip> audioClip, std::string_view file, bool loop, bool playOnAwake);

  void Play();
  void Stop();
  // Stops the source, destroys it and cuts the channel out of everything.
  void Destroy();

  // Whether the manager may release the channel: a looping one once it was stopped on
  // request, any other once it no longer plays (a loop that stopped by itself included).
  bool IsDelete() const;
  void SetIsDelete(bool on) { m_isDelete = on; }
  // 0..1; reads the source's volume (0 without one); writes only to an existing source.
  float Volume() const;
  void SetVolume(float volume);
  const std::string& File() const { return m_file; }
  const std::string& Name() const { return m_name; }

  // The source now playing for this channel (null once destroyed) and its clip.
  engine::AudioSource* Source() const { return m_AudioSource.get(); }
  bool HasClip() const;

private:
  engine::Ref<engine::AudioSource> m_AudioSource;
  std::shared_ptr<engine::AudioClip> m_asset;
  std::string m_file;
  std::string m_name;
  bool m_isDelete = false;
};

}  // namespace Zarn
