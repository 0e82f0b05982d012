#pragma once
// The device without sound output (headless runs, tests, machines without audio). It keeps
// each voice's play state in simulated time: a one-shot plays for its clip's length of
// unscaled game time (Time::unscaledTime), as a real device would in real time, and a loop
// plays until it is stopped. A clip of length 0 ends at once.
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
  std::string_view Name() const override { return "null"; }
  Voice OpenVoice() override;
  void CloseVoice(Voice voice) override;
  bool Play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;
  float Volume(Voice voice) const override;
  int OpenVoiceCount() const override { return m_open; }

  // Forgets every voice.
  void Reset();

private:
  struct VoiceState {
    bool open = false;
    bool playing = false;
    bool loop = false;
    double start = 0.0;   // unscaled time of Play
    double length = 0.0;  // seconds of one pass
    float volume = 1.f;
  };
  VoiceState* Find(Voice voice);
  const VoiceState* Find(Voice voice) const;

  std::vector<VoiceState> m_voices;
  std::vector<Voice> m_free;
  int m_open = 0;
};

}  // namespace engine
