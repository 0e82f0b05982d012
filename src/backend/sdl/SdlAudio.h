#pragma once
// Sound output through SDL2_mixer: one mixer channel per engine audio source, a chunk per
// clip file (decoded on first play and kept while the device lives). A streamed source (the
// music) plays through the mixer's music stream instead, decoded from its file as it plays.
//
// The backend opens it at start and hands it to the engine:
//   engine::AudioDevice::Install(engine::MakeSdlAudioDevice());
// and gives it back before SDL shuts down:
//   engine::AudioDevice::Install(nullptr);
// With SDL_AUDIODRIVER=dummy the mixer opens and consumes sound in real time without output.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The mixer device; when the mixer cannot be opened, the null device and one log line.
std::unique_ptr<AudioDevice> MakeSdlAudioDevice();

// The mixer device or null with the reason in `error` (tests that need the real mixer).
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(std::string& error);

}  // namespace engine
