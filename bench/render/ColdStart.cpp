// render_coldstart [frames] [scene]: what the runner does with a window, timed (the game
// installed as the runner installs it; without a scene the build's first scene starts).
// Prints the time from entering main to the first presented frame, then runs the remaining
// frames and prints the peak resident memory (VmHWM) of the process. The line
// "presented_at_ns <monotonic clock>" is for render_coldstart_compare, which times the whole
// start-up, dynamic linking included, from outside.
//
//   SDL_VIDEODRIVER=dummy build/bin/render_coldstart 1        # cold start, measured inside
//   time build/bin/render_coldstart 1                          # the same from the shell
//   SDL_VIDEODRIVER=dummy build/bin/render_coldstart 600 RenderSample   # peak memory, 10 s
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "launch/InstallGame.h"

namespace {

std::string PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  const std::string scene = argc > 2 ? argv[2] : "";

  std::string error;
  engine::SdlOptions options;
  auto backend = engine::MakeSdlBackend(options, error);
  const auto opened = std::chrono::steady_clock::now();
  if (!backend) {
    std::fprintf(stderr, "render_coldstart: %s\n", error.c_str());
    return 1;
  }
  Zarn::InstallGame();
  if (std::string e = engine::Engine::Boot({QUILLON_CONTENT_DIR, scene}); !e.empty()) {
    std::fprintf(stderr, "render_coldstart: %s\n", e.c_str());
    return 1;
  }
  const auto booted = std::chrono::steady_clock::now();
  if (std::string e = engine::Engine::Run(*backend, {1, {}}); !e.empty()) return 1;
  const auto presented = std::chrono::steady_clock::now();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  std::printf(
      "first frame presented after %.1f ms (window and audio %.1f, boot %.1f, first frame %.1f)\n"
      "presented_at_ns %lld\n",
      ms(start, presented), ms(start, opened), ms(opened, booted), ms(booted, presented),
      (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  if (frames > 1) engine::Engine::Run(*backend, {frames - 1, {}});
  std::printf("peak memory after %d frames:%s\n", frames, PeakMemory().c_str());
  return 0;
}
