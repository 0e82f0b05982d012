#pragma once
// The desktop backend: an SDL2 window with an SDL_Renderer, the OS event queue, a real clock.
//
//   engine::SdlOptions options;                       // 540x960 portrait, resizable
//   std::string error;
//   auto backend = engine::MakeSdlBackend(options, error);
//   if (!backend) { report error; }                   // e.g. no display
//   engine::Engine::Run(*backend);
//
// The window is high-DPI aware: Screen's size is the drawable size in pixels, updated on every
// resize. The renderer is accelerated when the machine has one and falls back to SDL's
// software renderer. With `audio` on, the SDL_mixer device is installed as the engine's audio
// device for the backend's lifetime (the null device when the mixer cannot open).
#include <memory>
#include <string>

#include "engine/platform/Backend.h"

namespace engine {

struct SdlOptions {
  int width = 540;  // window size in points, portrait by default
  int height = 960;
  std::string title = "Quillon";
  bool software = false;  // skip the accelerated renderer
  bool vsync = true;
  bool hidden = false;     // no visible window (benchmarks, tests)
  bool audio = true;       // open the SDL_mixer device for the engine's audio sources
  std::string screenshot;  // when set: the last presented frame is saved here as PNG
};

// The backend, or null with the reason in `error` (no video device, no renderer).
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options, std::string& error);

// Saves a PNG of the frame most recently presented by an SDL backend made above; false with
// the reason in `error` when the backend is not an SDL one or nothing was presented yet.
bool SaveSdlScreenshot(Backend& backend, const std::string& file, std::string& error);

// Renders a draw list without any window through SDL's software renderer and saves it as PNG
// (the --headless --screenshot path: same renderer code as the window).
bool SaveDrawListScreenshot(const DrawList& list, const std::string& file, std::string& error);

}  // namespace engine
