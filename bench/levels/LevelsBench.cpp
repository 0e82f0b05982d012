// The level scenes of the built content, played headless (one boot of the whole game; the
// benchmarks are registered per row of Configs/LevelCfg):
//   BM_LevelLoad/<id>     LevelManager.CreateLevel(id) up to the end of the first frame the
//                         backend presents with the level's scene (wall time; the scene,
//                         its state machines, the HUD and the bag are built anew each time,
//                         the resource cache is warm). The counter first_load_ms is the
//                         level's very first load in this process, with a cold cache; the
//                         levels load first in Order, so the first level's figure also holds
//                         what every level shares (HUD and bag templates, item atlas).
//   BM_LevelFrame/<id>    one frame of the level, a second after it opened, without input
//                         (CPU time): scene components, state machines, raycaster, UI, render
//                         list.
//   BM_EmptySceneFrame    the peer: one frame of a scene holding only a camera, with the same
//                         persistent UI canvas and director, in the same run.
// The benchmark drives the engine's frame itself instead of a runner flag: a benchmark
// program can boot the game once and call Engine::Frame, so the timings leave out the boot
// and the process start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/headless/HeadlessBackend.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformFrame.h"
#include "game/level/LevelManager.h"
#include "launch/InstallGame.h"

namespace {

constexpr int kSettleFrames = 60;   // a second of game time after a level opens
constexpr int kMaxLoadFrames = 10;  // a load that presents nothing in this many frames fails

engine::HeadlessBackend* g_backend = nullptr;

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Engine::Frame(*g_backend);
}

// Creates the level and runs frames until one more frame was presented; false if none was.
bool LoadLevel(const std::string& id) {
  const std::int64_t presented = g_backend->presentedFrames();
  Zarn::LevelManager::SP().CreateLevel(id);
  for (int i = 0; i < kMaxLoadFrames; ++i) {
    engine::Engine::Frame(*g_backend);
    if (g_backend->presentedFrames() > presented) return true;
  }
  return false;
}

bool IsLevelActive(const Zarn::LevelVo& level) {
  return engine::SceneManager::GetActiveScene().name() == level.Path;
}

void BM_LevelLoad(benchmark::State& state, const Zarn::LevelVo* level, double coldMs) {
  for (auto _ : state) {
    if (!LoadLevel(level->ID) || !IsLevelActive(*level)) {
      state.SkipWithError("the level's scene did not open and present a frame");
      return;
    }
  }
  state.counters["first_load_ms"] = coldMs;
}

void BM_LevelFrame(benchmark::State& state, const Zarn::LevelVo* level) {
  if (!LoadLevel(level->ID) || !IsLevelActive(*level)) {
    state.SkipWithError("the level's scene did not open");
    return;
  }
  Frames(kSettleFrames);
  for (auto _ : state) engine::Engine::Frame(*g_backend);
}

void BM_EmptySceneFrame(benchmark::State& state) {
  const std::string error = engine::SceneManager::LoadSceneFromText("Empty", R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographic": true}]}]})",
                                                                    "empty scene");
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  Frames(kSettleFrames);
  for (auto _ : state) engine::Engine::Frame(*g_backend);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // A first run in a folder of its own: the launch opens Level0, the benchmarks go on from it.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("quillon-levels-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  engine::Application::SetPersistentDataPathOverride(data.string());

  Zarn::InstallGame();
  auto backend = std::make_unique<engine::HeadlessBackend>();
  g_backend = backend.get();
  engine::BeginPlatformRun(*backend);
  engine::BootOptions options;
  options.contentRoot = QUILLON_CONTENT_DIR;
  if (const std::string error = engine::Engine::Boot(options); !error.empty()) {
    std::fprintf(stderr, "levels_bench: %s\n", error.c_str());
    return 1;
  }
  Frames(2);

  for (const Zarn::LevelVo* level : Zarn::LevelVoCfgMgr::SP().LevelVoLists()) {
    const auto start = std::chrono::steady_clock::now();
    const bool opened = LoadLevel(level->ID) && IsLevelActive(*level);
    const double coldMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!opened) std::fprintf(stderr, "levels_bench: level %s did not open\n", level->ID.c_str());
    benchmark::RegisterBenchmark(("BM_LevelLoad/" + level->ID).c_str(), BM_LevelLoad, level, coldMs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (const Zarn::LevelVo* level : Zarn::LevelVoCfgMgr::SP().LevelVoLists()) {
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + level->ID).c_str(), BM_LevelFrame, level)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_EmptySceneFrame", BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  engine::Engine::Shutdown();
  engine::EndPlatformRun(*backend);
  std::filesystem::remove_all(data);
  return 0;
}
