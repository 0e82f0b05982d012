#pragma once
// AudioDevice: the seam between the engine's audio sources and the machine's sound output.
//
// One audio source holds one voice of the device for its whole life (a mixer channel on the
// SDL backend). Every call comes from the main thread; a device that is told on another
// thread that a sound ended hands that over without locks (see SdlAudio.cpp).
//
// Until a backend installs its device, the null device serves: it plays nothing but keeps
// each voice's play state in simulated time, so game logic runs the same without sound.
// Installing a device makes the voices of the previous one stale; sources notice that by the
// device serial and open a fresh voice on their next Play.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

class AudioDevice {
public:
  using Voice = int;
  static constexpr Voice kNoVoice = -1;

  virtual ~AudioDevice() = default;

  // "null", "sdl", for logs.
  virtual std::string_view Name() const = 0;

  // A voice of its own for one source. Never fails for lack of voices: the device grows.
  virtual Voice OpenVoice() = 0;
  // Stops the voice and gives it back.
  virtual void CloseVoice(Voice voice) = 0;

  // Starts `clip` from its beginning on the voice, after stopping whatever the voice played.
  // `volume` (0..1) applies from the first sample. False when the clip cannot be played
  // (reported once per clip); the voice is then silent.
  virtual bool Play(Voice voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  // Volume 0..1; the device may round it to its own steps.
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Asks the voice to play its clips from the file as they play instead of decoding each one
  // whole on first play: for long music, whose decoded samples would cost start-up time and
  // megabytes. Takes effect at the next Play. A device without streams ignores it.
  virtual void SetStreamed(Voice /*voice*/, bool /*on*/) {}

  // True from Play until a one-shot has ended or the voice was stopped.
  virtual bool IsPlaying(Voice voice) const = 0;
  // The volume the device applies to the voice, 0..1 (after its rounding).
  virtual float Volume(Voice voice) const = 0;
  // Voices open now.
  virtual int OpenVoiceCount() const = 0;

  // The device in use: the installed one, else the null device.
  static AudioDevice& Current();
  // Installs `device` (null: back to the null device) and answers the previous one, which
  // the caller may destroy. Main thread only.
  static std::unique_ptr<AudioDevice> Install(std::unique_ptr<AudioDevice> device);
  // Changes with every Install.
  static std::uint32_t Serial();
};

}  // namespace engine
