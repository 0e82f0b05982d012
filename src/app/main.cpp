// quillon: the desktop runner. Boots the engine from the content root, runs the first scene
// of ProjectSettings (or --scene) and exits 0 on a normal end, 1 with one line on a content
// error, 2 on a bad command line.
//
// Only the headless backend exists so far; without --headless the runner says so and exits 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "backend/headless/HeadlessBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/RegisterGameTypes.h"

namespace {

std::string ExecutablePath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : self.string();
}

int Fail(const std::string& line, int code = 1) {
  std::fprintf(stderr, "quillon: %s\n", line.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Quillon, a trick-puzzle game"};
  bool headless = false;
  int frames = -1;
  std::string scene, lang, dataDir, content, script;
  cli.add_flag("--headless", headless, "Run without a window (deterministic clock)");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", scene, "Start with this scene instead of the build's first");
  cli.add_option("--lang", lang, "Language code: zh-cn, zh-hk, jp, ko, en (or a locale)");
  cli.add_option("--data-dir", dataDir, "Folder for the save file");
  cli.add_option("--content", content, "Content root (default: <exe dir>/../content)");
  cli.add_option("--script", script, "Scripted input for the headless backend (JSON)");
  CLI11_PARSE(cli, argc, argv);

  if (!lang.empty()) {
    auto language = engine::Application::ParseLanguage(lang);
    if (!language) return Fail("unknown language '" + lang + "'", 2);
    engine::Application::SetSystemLanguageOverride(language);
  }
  if (!dataDir.empty()) engine::Application::SetPersistentDataPathOverride(dataDir);
  if (content.empty()) content = engine::Resources::FindContentRoot(ExecutablePath(argv[0]));
  if (content.empty()) return Fail("no content root next to the executable; give one with --content DIR");
  if (!std::filesystem::is_directory(content)) return Fail("content root '" + content + "' is not a folder", 2);

  if (!headless) return Fail("the window backend is not available yet; run with --headless");

  engine::HeadlessBackend backend;
  backend.SetObjectLocator(&engine::Engine::ScreenPointOfObject);
  if (!script.empty()) {
    std::string error;
    if (!backend.LoadScript(script, error)) return Fail(error);
  }

  // Engine packages: loaders, component types and frame hooks. Game types and start-up
  // hooks (the director's Initialize) join here once the application frame exists.
  engine::RenderSystem::Install();
  engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
  Zarn::InstallGame();
  if (std::string error = engine::Engine::Boot({content, scene}); !error.empty()) return Fail(error);
  const std::string error = engine::Engine::Run(backend, {frames, {}});
  engine::Engine::Shutdown();
  if (!error.empty()) return Fail(error);
  if (!backend.ScriptFailures().empty()) return Fail(backend.ScriptFailures().front());
  return 0;
}
