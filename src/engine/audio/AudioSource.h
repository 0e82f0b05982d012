#pragma once
// AudioSource: plays an AudioClip from a GameObject, once or looping, at a volume of 0..1.
//
// Each source owns one voice of the current AudioDevice, opened on its first Play and given
// back when the source is destroyed, so sources never compete for channels.
//
// Like the engine convention it follows: playOnAwake (on by default) plays the clip whenever
// the source becomes enabled on an active object; disabling the source stops it; assigning a
// clip stops what was playing; loop takes effect at the next Play. Play on a source that is
// not enabled on an active object does nothing but log (once per source). A source whose clip
// is missing plays nothing and logs once per resource path.
//
// Content fields: "clip" (resource path), "loop", "playOnAwake", "volume".
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/resources/Asset.h"

namespace engine {

class TypeRegistry;

class AudioSource : public Component {
public:
  AudioSource() = default;
  ~AudioSource() override;

  // The clip: one assigned in code, else the one the "clip" path names (loaded on first use).
  std::shared_ptr<AudioClip> clip() const;
  void setClip(std::shared_ptr<AudioClip> clip);

  bool loop() const { return m_loop; }
  void setLoop(bool on) { m_loop = on; }
  bool playOnAwake() const { return m_playOnAwake; }
  void setPlayOnAwake(bool on) { m_playOnAwake = on; }
  // Clamped to 0..1; a change reaches a sound that is playing at once.
  float volume() const;
  void setVolume(float volume);

  // A streamed source plays its clip from the file as it goes (music); others play a clip
  // decoded whole on its first play and kept (short sounds, which start without delay).
  bool streamed() const { return m_streamed; }
  void setStreamed(bool on) { m_streamed = on; }

  // Starts the clip from its beginning (restarting it when it plays).
  void Play();
  void Stop();
  bool isPlaying() const;

  // The voice on the current device, or kNoVoice (tests and the device's own checks).
  AudioDevice::Voice voice() const;

  void Describe(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  bool HasVoice() const;
  void ReleaseVoice();

  AssetRef<AudioClip> m_clipRef;      // the content field
  std::shared_ptr<AudioClip> m_clip;  // assigned in code; wins while the path matches it
  bool m_loop = false;
  bool m_playOnAwake = true;
  bool m_streamed = false;
  float m_volume = 1.f;

  AudioDevice::Voice m_voice = AudioDevice::kNoVoice;
  std::uint32_t m_deviceSerial = 0;  // the device the voice belongs to
  bool m_warnedInactive = false;
};

// AudioSource with its bindable Play and Stop, and the AudioClip loader. Safe to call again.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
