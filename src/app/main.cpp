// quillon: the desktop runner. Boots the engine from the content root, runs the first scene
// of ProjectSettings (or --scene) in a window, or without one with --headless, and exits 0 on
// a normal end, 1 with one line on a content error, 2 on a bad command line.
// With --headless --autoplay LEVEL it plays the walkthroughs from a fresh start up to that
// level instead (app/Autoplay.h) and exits 0 only when the level's win is in the save file.
// With --headless --tour FILE it walks the screens as the tour says and checks them (app/Tour.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/Autoplay.h"
#include "app/Tour.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "launch/InstallGame.h"
#include "sdk/QNPluginSDKUtil.h"
#include "sdk/desktop/ZRDesktopAdsSettings.h"
#include "sdk/desktop/ZRDesktopSystem.h"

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

// A scene name the player may have taken from a level id ("s1" for "LevelS1"): the error
// then says which scene holds that level. The level table is loaded by the time the first
// scene is looked for.
std::string ExplainSceneName(const std::string& scene, std::string error) {
  if (scene.empty() || error.find("scene not found") == std::string::npos) return error;
  if (const Zarn::LevelVo* level = Zarn::LevelVoCfgMgr::SP().GetConfig(scene))
    error += "; \"" + scene + "\" is a level id, its scene is \"" + level->Path + "\" (--scene " + level->Path + ")";
  return error;
}

// Runs the booted game over `backend`; "" on a normal end, else the reason.
std::string BootAndRun(engine::Backend& backend, const std::string& content, const std::string& scene, int frames) {
  std::string error = ExplainSceneName(scene, engine::Engine::Boot({content, scene}));
  if (error.empty()) error = engine::Engine::Run(backend, {frames, {}});
  // Before the backend closes its devices (the window backend owns the mixer).
  engine::Engine::Shutdown();
  return error;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Quillon, a trick-puzzle game"};
  bool headless = false;
  int frames = -1;
  std::string scene, lang, dataDir, content, script, screenshot, ads, channel;
  quillon::AutoplayOptions autoplay;
  quillon::TourOptions tour;
  cli.add_flag("--headless", headless, "Run without a window (deterministic clock)");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", scene, "Start with this scene instead of the build's first");
  cli.add_option("--lang", lang, "Language code: zh-cn, zh-hk, jp, ko, en (or a locale)");
  cli.add_option("--data-dir", dataDir, "Folder for the save file");
  cli.add_option("--content", content, "Content root (default: <exe dir>/../content)");
  cli.add_option("--ads", ads, "Simulated ad network: fill=0.5,seed=7,delay=S,video=S,fail=ID+ID,deny=ID+ID, off, debug");
  cli.add_option("--channel", channel, "Distribution channel the SDK reports (default: the default channel table)");
  cli.add_option("--script", script, "Scripted input for the headless backend (JSON)");
  auto* screenshotOption = cli.add_option("--screenshot", screenshot, "Save the last frame as a PNG file");
  auto* autoplayOption =
      cli.add_option("--autoplay", autoplay.level, "Play the walkthroughs from a fresh start up to this level id");
  autoplayOption->excludes(screenshotOption)->excludes("--script")->excludes("--scene");
  cli.add_option("--tour", tour.file, "Walk the screens by a tour file and check them (headless)")
      ->excludes(autoplayOption)
      ->excludes("--script")
      ->excludes("--scene")
      ->excludes(screenshotOption);
  cli.add_option("--walkthroughs", autoplay.walkthroughs, "Autoplay: folder of <level id>.json (default: <content>/walkthroughs)")
      ->needs(autoplayOption);
  cli.add_option("--golden", autoplay.golden, "Autoplay: compare each walkthrough's end state with DIR/<id>.golden")
      ->needs(autoplayOption);
  cli.add_flag("--record-golden", autoplay.recordGolden, "Autoplay: write DIR/<id>.golden instead of comparing")
      ->needs("--golden");
  auto* helpOption = cli.add_option("--help-walkthrough", autoplay.help,
                                    "Play a help walkthrough (content/walkthroughs/help/*.json) at its level, headless")
                         ->excludes(autoplayOption)
                         ->excludes(screenshotOption)
                         ->excludes("--script")
                         ->excludes("--scene");
  cli.add_option("--help-phase", autoplay.helpPhase, "Help walkthrough: play on from this phase after a restart")
      ->needs(helpOption)
      ->group("");
  cli.add_option("--timeout", autoplay.timeoutSeconds, "Autoplay: game seconds to wait for a win after a walkthrough ended")
      ->check(CLI::PositiveNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version print and end normally; every other parse error is a bad command line.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  if (!lang.empty()) {
    auto language = engine::Application::ParseLanguage(lang);
    if (!language) return Fail("unknown language '" + lang + "'", 2);
    engine::Application::SetSystemLanguageOverride(language);
  }
  const bool autoplaying = !autoplay.level.empty() || !autoplay.help.empty();
  if (!dataDir.empty() && !autoplaying && tour.file.empty()) engine::Application::SetPersistentDataPathOverride(dataDir);
  if (content.empty()) content = engine::Resources::FindContentRoot(ExecutablePath(argv[0]));
  if (content.empty()) return Fail("no content root next to the executable; give one with --content DIR");
  if (!std::filesystem::is_directory(content)) return Fail("content root '" + content + "' is not a folder", 2);
  if (!script.empty() && !headless) return Fail("--script needs --headless", 2);
  if (autoplaying && !headless)
    return Fail(std::string(autoplay.help.empty() ? "--autoplay" : "--help-walkthrough") + " needs --headless", 2);
  if (!tour.file.empty() && !headless) return Fail("--tour needs --headless", 2);

  // The desktop's native SDK: the simulated ad network, the analytics log and the channel.
  // Autoplay keeps the quiet system unless asked, so that ads never cover a walkthrough.
  // Help walkthroughs and tours play with every video filled, but without interstitials: nothing
  // in their scripts closes one, and the levels they pass on the way would stop at the first.
  if ((!autoplay.help.empty() || !tour.file.empty()) && ads.empty()) ads = "deny=interstitial";
  Zarn::ZRDesktopAdsSettings adsSettings;
  if (auto error = adsSettings.Apply(ads)) return Fail(*error, 2);
  if (!autoplaying || !ads.empty() || !channel.empty()) {
    Zarn::QNPluginSDKUtil::SetSystemFactory([adsSettings, channel] {
      return std::make_shared<Zarn::ZRDesktopSystem>(adsSettings, channel);
    });
  }
  Zarn::QNPluginSDKUtil::SetAdsDebug(adsSettings.debug);
  Zarn::InstallGame();

  if (!headless) {
    engine::SdlOptions options;
    options.screenshot = screenshot;
    std::string error;
    auto window = engine::MakeSdlBackend(options, error);
    if (!window) return Fail(error + " (no display? run with --headless)");
    error = BootAndRun(*window, content, scene, frames);
    return error.empty() ? 0 : Fail(error);
  }

  if (autoplaying) {
    autoplay.content = content;
    autoplay.self = ExecutablePath(argv[0]);
    // A restarted help run plays on with the same language, ads and channel.
    for (const auto& [option, value] : {std::pair{"--lang", lang}, std::pair{"--ads", ads}, std::pair{"--channel", channel}})
      if (!value.empty()) autoplay.restartArgs.insert(autoplay.restartArgs.end(), {option, value});
    autoplay.dataDir = dataDir;
    if (frames >= 0) autoplay.maxFrames = frames;
    const quillon::AutoplayResult result = quillon::RunAutoplay(autoplay);
    if (result.exitCode != 0) return result.line.empty() ? result.exitCode : Fail(result.line, result.exitCode);
    if (!result.line.empty()) std::printf("%s\n", result.line.c_str());
    return 0;
  }

  if (!tour.file.empty()) {
    tour.content = content;
    tour.dataDir = dataDir;
    if (frames >= 0) tour.maxFrames = frames;
    const quillon::TourResult result = quillon::RunTour(tour);
    if (result.exitCode != 0) return Fail(result.line, result.exitCode);
    std::printf("%s\n", result.line.c_str());
    return 0;
  }

  engine::HeadlessBackend backend;
  backend.SetObjectLocator(&engine::UiScreenPointOfObject);
  if (!script.empty()) {
    std::string error;
    if (!backend.LoadScript(script, error)) return Fail(error);
  }
  engine::DrawList lastFrame;
  if (!screenshot.empty()) backend.SetPresentHook([&](const engine::DrawList& list) { lastFrame = list; });
  if (std::string error = BootAndRun(backend, content, scene, frames); !error.empty()) return Fail(error);
  if (!backend.ScriptFailures().empty()) return Fail(backend.ScriptFailures().front());
  if (!screenshot.empty()) {
    std::string error;
    if (!engine::SaveDrawListScreenshot(lastFrame, screenshot, error)) return Fail("screenshot: " + error);
  }
  return 0;
}
