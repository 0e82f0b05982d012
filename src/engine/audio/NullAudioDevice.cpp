/*
 * Simulates playback without sound: Play records a start time and a length, and IsPlaying works
 * out from the clock whether the clip has ended, so no update step is needed. Voice numbers index
 * m_voices, and closed ones wait in m_free for reuse.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Time.h"

namespace engine {

NullAudioDevice::VoiceState* NullAudioDevice::Find(Voice voice) {
  // Closed and out-of-range numbers give null, which the callers treat as a silent voice.
  if (voice < 0 || voice >= Voice(m_voices.size()) || !m_voices[voice].open) return nullptr;
  return &m_voices[voice];
}

const NullAudioDevice::VoiceState* NullAudioDevice::Find(Voice voice) const {
  return const_cast<NullAudioDevice*>(this)->Find(voice);
}

AudioDevice::Voice NullAudioDevice::OpenVoice() {
  Voice voice;
  if (!m_free.empty()) {
    voice = m_free.back();
    m_free.pop_back();
  } else {
    voice = Voice(m_voices.size());
    m_voices.emplace_back();
  }
  m_voices[voice] = VoiceState{};
  m_voices[voice].open = true;
  ++m_open;
  return voice;
}

void NullAudioDevice::CloseVoice(Voice voice) {
  VoiceState* v = Find(voice);
  if (!v) return;
  *v = VoiceState{};
  // Reached once per opening, since Find rejects a closed voice; a number listed twice would go to
  // two sources.
  m_free.push_back(voice);
  --m_open;
}

bool NullAudioDevice::Play(Voice voice, const AudioClip& clip, bool loop, float volume) {
  VoiceState* v = Find(voice);
  if (!v) return false;
  v->playing = true;
  v->loop = loop;
  v->start = Time::unscaledTimeAsDouble();
  v->length = clip.lengthAsDouble();
  v->volume = volume;
  return true;
}

void NullAudioDevice::Stop(Voice voice) {
  if (VoiceState* v = Find(voice)) v->playing = false;
}

void NullAudioDevice::SetVolume(Voice voice, float volume) {
  if (VoiceState* v = Find(voice)) v->volume = volume;
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
  const VoiceState* v = Find(voice);
  if (!v || !v->playing) return false;
  if (v->loop) return v->length > 0.0;
  // Started at 10.0 with length 2.0, it plays at 11.9 and has ended at 12.0.
  return Time::unscaledTimeAsDouble() - v->start < v->length;
}

float NullAudioDevice::Volume(Voice voice) const {
  const VoiceState* v = Find(voice);
  return v ? v->volume : 0.f;
}

void NullAudioDevice::Reset() {
  m_voices.clear();
  m_free.clear();
  m_open = 0;
}

}  // namespace engine
