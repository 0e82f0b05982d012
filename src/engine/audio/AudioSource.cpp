/*
 * Drives one device voice from a component's enable, disable and destroy events. Play resolves the
 * clip, opens a voice if there is no valid one, and starts it. The voice number counts only
 * together with the device serial stored beside it, so each use of it goes through HasVoice first.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

float Clamp01(float v) {
  if (!(v > 0.f)) return 0.f;  // also NaN
  return v < 1.f ? v : 1.f;
}

}  // namespace

AudioSource::~AudioSource() { ReleaseVoice(); }

// The assigned clip wins only while the content path still equals its own; once a field write
// changes that path, the reference decides.
std::shared_ptr<AudioClip> AudioSource::clip() const {
  if (m_clip && m_clip->path() == m_clipRef.path()) return m_clip;
  return m_clipRef.get();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (isPlaying()) Stop();
  // Must come before the move below, which empties clip and would lose the path.
  m_clipRef.setPath(clip ? clip->path() : std::string());
  m_clip = std::move(clip);
}

// Clamped again on reading, because Describe hands out m_volume itself and a write there bypasses
// setVolume.
float AudioSource::volume() const { return Clamp01(m_volume); }

void AudioSource::setVolume(float volume) {
  m_volume = Clamp01(volume);
  if (HasVoice()) AudioDevice::Current().SetVolume(m_voice, m_volume);
}

bool AudioSource::HasVoice() const {
  return m_voice != AudioDevice::kNoVoice && m_deviceSerial == AudioDevice::Serial();
}

AudioDevice::Voice AudioSource::voice() const { return HasVoice() ? m_voice : AudioDevice::kNoVoice; }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    if (!m_warnedInactive) {
      const GameObject* go = gameObject();
      LogWarning("Audio: cannot play a source that is not enabled on an active object (" +
                 (go ? go->name() : std::string("detached")) + ")");
      m_warnedInactive = true;
    }
    return;
  }
  const std::shared_ptr<AudioClip> c = clip();
  if (!c) {
    Stop();
    if (!m_clipRef.empty()) ReportAudioProblemOnce(m_clipRef.path(), "no such clip");
    return;
  }
  AudioDevice& device = AudioDevice::Current();
  if (!HasVoice()) {
    m_voice = device.OpenVoice();
    // Stored with the voice: after an Install the serials differ, and the old number is not used
    // on the new device.
    m_deviceSerial = AudioDevice::Serial();
  }
  device.SetStreamed(m_voice, m_streamed);
  device.Play(m_voice, *c, m_loop, volume());
}

void AudioSource::Stop() {
  if (HasVoice()) AudioDevice::Current().Stop(m_voice);
}

bool AudioSource::isPlaying() const { return HasVoice() && AudioDevice::Current().IsPlaying(m_voice); }

// Runs from OnDestroy and again from the destructor; resetting m_voice makes the second run do
// nothing.
void AudioSource::ReleaseVoice() {
  if (HasVoice()) AudioDevice::Current().CloseVoice(m_voice);
  m_voice = AudioDevice::kNoVoice;
}

void AudioSource::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("clip", m_clipRef);
  v.Field("loop", m_loop);
  v.Field("playOnAwake", m_playOnAwake);
  v.Field("volume", m_volume);
}

void AudioSource::OnEnable() {
  if (m_playOnAwake && (m_clip || !m_clipRef.empty())) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Register<AudioSource>("AudioSource")
      .Base<Component>()
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
  RegisterAudioClipLoader();
}

}  // namespace engine
