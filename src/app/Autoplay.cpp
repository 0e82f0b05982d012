#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "data/QNUserDataManager.h"
#include "data/UserData.h"
#include "data/ZREncrypt.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZREventManager.h"
#include "game/level/LevelManager.h"
#include "game/config/QNEvent.h"
#include "ui/ZRUIEvent.h"

namespace quillon {

namespace {

namespace fs = std::filesystem;
using engine::HeadlessBackend;
using engine::InputScript;

constexpr std::string_view kLaunchScene = "LaunchScene";
constexpr std::string_view kIntroScene = "Level0";
constexpr int kWinPanelId = 3;
constexpr int kLosePanelId = 4;
// Game seconds between a win and the tap on the win panel's next button.
constexpr std::string_view kNextTap = R"([{"t": 1.0, "type": "tap", "object": "WinNextBtn"}])";
// Frames after the target's win before the save is read: the save is deferred to the end of
// the win's frame, and the scene clears itself one frame later.
constexpr int kSettleFrames = 3;

struct LevelStep {
  std::string id;
  std::string scene;
  std::string nextId;
  InputScript walkthrough;
};

// A folder that exists for the run: the named one, or a new temporary one removed at the end.
class DataFolder {
public:
  bool Open(const std::string& named, std::string& error) {
    if (!named.empty()) {
      std::error_code ec;
      fs::create_directories(named, ec);
      if (!fs::is_directory(named)) {
        error = "data folder '" + named + "' cannot be created" + (ec ? ": " + ec.message() : "");
        return false;
      }
      m_path = named;
      return true;
    }
    std::string pattern = (fs::temp_directory_path() / "quillon-autoplay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      error = "cannot create a temporary data folder below " + fs::temp_directory_path().string();
      return false;
    }
    m_path = pattern;
    m_owned = true;
    return true;
  }
  ~DataFolder() {
    std::error_code ec;
    if (m_owned) fs::remove_all(m_path, ec);
  }
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
  bool m_owned = false;
};

// Drives the run between frames: installs each walkthrough when its scene opens, watches the
// bus for the win and the lose panel, and decides when the run has passed or failed.
class Driver {
public:
  Driver(HeadlessBackend& backend, InputScript intro, std::vector<LevelStep> levels, double timeout)
      : m_backend(backend), m_intro(std::move(intro)), m_nextTap(NextTap()), m_levels(std::move(levels)),
        m_timeoutFrames(std::int64_t(std::ceil(timeout / backend.settings().frameTime))) {
    Zarn::ZREventManager& bus = Zarn::ZREventManager::SP();
    bus.AddEvent(Zarn::QNEvent::LevelWin, [this](auto, const auto&) { Observe(Seen::Win); }, this);
    bus.AddEvent(Zarn::QNEvent::GameOver, [this](auto, const auto&) { Observe(Seen::GameOver); }, this);
    bus.AddEvent(Zarn::ZRUIEvent::UIShow, [this](auto, const Zarn::ZREventArgs& args) {
      const int id = args.empty() ? 0 : args[0].As<int>(0);
      if (id == kWinPanelId) Observe(Seen::WinPanel);
      if (id == kLosePanelId) Observe(Seen::LosePanel);
    }, this);
  }
  ~Driver() {
    if (auto* bus = Zarn::ZREventManager::TrySP()) bus->OnTargetDestroyed(this);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Called after every frame; true ends the run.
  bool AfterFrame();

  bool passed() const { return m_phase == Phase::Passed; }
  const std::string& failure() const { return m_failure; }
  // Where the run is, for a line about an unfinished run.
  std::string Where() const;

private:
  enum class Phase { Launch, Travel, Play, Settle, Passed, Failed };
  enum class Seen { Win, WinPanel, LosePanel, GameOver };
  struct Observation {
    Seen what;
    std::string currentLevel;  // the level manager's current level when it was seen
  };

  void Observe(Seen what) {
    const Zarn::LevelVo* current = Zarn::LevelManager::SP().CurLevelVo();
    m_seen.push_back({what, current ? current->ID : std::string()});
  }
  bool Fail(std::string line) {
    m_failure = Where() + ": " + std::move(line);
    m_phase = Phase::Failed;
    return true;
  }
  void Install(const InputScript& script) {
    m_failuresSeen = m_backend.ScriptFailures().size();
    m_backend.SetScript(script, m_backend.frame());
    m_scriptDoneAt.reset();
  }
  // A failed script event since the last install; the line names its file and path.
  std::optional<std::string> NewScriptFailure() const {
    const auto& failures = m_backend.ScriptFailures();
    if (failures.size() > m_failuresSeen) return failures[m_failuresSeen];
    return std::nullopt;
  }
  // True once the script has been done for longer than the timeout.
  bool TimedOut() {
    if (!m_backend.ScriptDone()) return false;
    if (!m_scriptDoneAt) m_scriptDoneAt = m_backend.frame();
    return m_backend.frame() - *m_scriptDoneAt > m_timeoutFrames;
  }
  std::string TimeoutText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", double(m_timeoutFrames) * m_backend.settings().frameTime);
    return text;
  }
  bool StepLaunch(const engine::Scene& active);
  bool StepTravel(const engine::Scene& active);
  bool StepPlay(const engine::Scene& active);
  bool CheckSave();

  static InputScript NextTap() {
    std::string error;
    return *InputScript::Parse(kNextTap, "autoplay's tap on WinNextBtn", error);
  }

  HeadlessBackend& m_backend;
  InputScript m_intro;
  InputScript m_nextTap;
  std::vector<LevelStep> m_levels;
  std::int64_t m_timeoutFrames;

  Phase m_phase = Phase::Launch;
  std::size_t m_level = 0;   // the level being travelled to or played
  bool m_afterWin = false;   // travelling from a won level (else from Level0)
  engine::Scene m_levelScene;
  std::vector<Observation> m_seen;
  std::size_t m_failuresSeen = 0;
  std::optional<std::int64_t> m_scriptDoneAt;
  std::int64_t m_settleUntil = 0;
  std::string m_failure;
};

std::string Driver::Where() const {
  switch (m_phase) {
    case Phase::Launch: return "launch";
    case Phase::Travel:
      return m_afterWin ? "level " + m_levels[m_level - 1].id + " (moving on to " + m_levels[m_level].id + ")"
                        : std::string(kIntroScene);
    default: return "level " + m_levels[m_level].id;
  }
}

bool Driver::AfterFrame() {
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  switch (m_phase) {
    case Phase::Launch: return StepLaunch(active);
    case Phase::Travel: return StepTravel(active);
    case Phase::Play: return StepPlay(active);
    case Phase::Settle:
      if (m_backend.frame() < m_settleUntil) return false;
      if (CheckSave()) m_phase = Phase::Passed;
      return true;
    case Phase::Passed:
    case Phase::Failed: return true;
  }
  return true;
}

bool Driver::StepLaunch(const engine::Scene& active) {
  if (active.name() == kIntroScene) {
    Install(m_intro);
    m_phase = Phase::Travel;
    return false;
  }
  if (active.name() != kLaunchScene && !active.name().empty()) {
    return Fail("the launch opened \"" + active.name() + "\", not the first-run scene \"" +
                std::string(kIntroScene) + "\" (the data folder already holds progress?)");
  }
  if (m_backend.frame() > m_timeoutFrames) {
    return Fail("\"" + std::string(kIntroScene) + "\" did not open within " + TimeoutText());
  }
  return false;
}

bool Driver::StepTravel(const engine::Scene& active) {
  const LevelStep& level = m_levels[m_level];
  if (active.name() == level.scene) {
    const Zarn::LevelVo* current = Zarn::LevelManager::SP().CurLevelVo();
    m_phase = Phase::Play;
    if (!current || current->ID != level.id) {
      return Fail("its scene \"" + level.scene + "\" opened while the level manager's current level is " +
                  (current ? "\"" + current->ID + "\"" : std::string("none")));
    }
    m_levelScene = active;
    m_seen.clear();
    Install(level.walkthrough);
    return false;
  }
  if (auto failure = NewScriptFailure()) return Fail(*failure);
  if (TimedOut()) {
    return Fail("the scene \"" + level.scene + "\" of level " + level.id + " did not open within " +
                TimeoutText() + " after the script ended (active scene: \"" + active.name() + "\")");
  }
  return false;
}

bool Driver::StepPlay(const engine::Scene& active) {
  const LevelStep& level = m_levels[m_level];
  if (auto failure = NewScriptFailure()) return Fail(*failure);
  bool win = false, winPanel = false;
  for (const Observation& seen : m_seen) {
    switch (seen.what) {
      case Seen::LosePanel:
        return Fail("the lose panel was shown (walkthrough frame " +
                    std::to_string(m_backend.frame() - m_backend.scriptStartFrame()) + ")");
      case Seen::Win:
        if (seen.currentLevel != level.id) {
          return Fail("\"LevelWin\" was sent while the current level is \"" + seen.currentLevel + "\"");
        }
        win = true;
        break;
      case Seen::WinPanel:
        if (!win) return Fail("the win panel was shown before \"LevelWin\"");
        winPanel = true;
        break;
      case Seen::GameOver:
        if (!winPanel) return Fail("\"GameOver\" was sent before the win and its panel");
        if (m_level + 1 == m_levels.size()) {
          m_phase = Phase::Settle;
          m_settleUntil = m_backend.frame() + kSettleFrames;
          return false;
        }
        ++m_level;
        m_afterWin = true;
        m_phase = Phase::Travel;
        Install(m_nextTap);
        return false;
    }
  }
  if (!(active == m_levelScene)) {
    return Fail("the scene \"" + active.name() + "\" replaced \"" + level.scene + "\" before the win");
  }
  if (TimedOut()) return Fail("no win within " + TimeoutText() + " after the walkthrough ended");
  return false;
}

bool Driver::CheckSave() {
  const LevelStep& level = m_levels.back();
  const std::string file =
      (fs::path(engine::Application::persistentDataPath()) / Zarn::QNUserDataManager::SP().DataName()).string();
  std::ifstream in(file, std::ios::binary);
  if (!in) return !Fail("the save file " + file + " cannot be opened");
  const Zarn::ZRBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto text = Zarn::ZREncrypt::DecryptToString(bytes, engine::Application::identifier());
  if (!text) return !Fail("the save file " + file + " does not decrypt with the application's key");
  Zarn::UserData data;
  std::string error;
  if (!Zarn::UserDataFromJson(*text, data, error)) return !Fail("the save file " + file + " is not a save: " + error);

  auto typeOf = [&](const std::string& id) {
    auto it = data.Levels.find(id);
    return it == data.Levels.end() ? 0 : it->second.Type;
  };
  if (typeOf(level.id) != Zarn::UserLevelData::kPassed) {
    return !Fail("the save records the level with Type " + std::to_string(typeOf(level.id)) +
                 ", not passed (2)");
  }
  if (!level.nextId.empty() && typeOf(level.nextId) < Zarn::UserLevelData::kUnlocked) {
    return !Fail("the save does not unlock the next level \"" + level.nextId + "\"");
  }
  return true;
}

// Reads a walkthrough; a missing or malformed one is a bad request.
std::optional<InputScript> LoadWalkthrough(const fs::path& folder, const std::string& id, std::string& error) {
  const fs::path file = folder / (id + ".json");
  if (!fs::exists(file)) {
    error = "no walkthrough " + file.string() + " for " + (id == kIntroScene ? id : "level " + id);
    return std::nullopt;
  }
  return InputScript::Load(file.string(), error);
}

// "" when the level is in the table, else the line saying it is not.
std::string UnknownLevel(const std::string& id) {
  if (Zarn::LevelVoCfgMgr::SP().Has(id)) return {};
  std::string ids;
  for (const Zarn::LevelVo* row : Zarn::LevelVoCfgMgr::SP().LevelVoLists()) ids += (ids.empty() ? "" : ", ") + row->ID;
  return "unknown level id \"" + id + "\" (Configs/LevelCfg has " + (ids.empty() ? std::string("no levels") : ids) + ")";
}

// The levels in Order up to the target, each with its walkthrough.
std::optional<std::vector<LevelStep>> PlanLevels(const std::string& target, const fs::path& folder,
                                                 std::string& error) {
  std::vector<LevelStep> plan;
  for (const Zarn::LevelVo* row : Zarn::LevelVoCfgMgr::SP().LevelVoLists()) {
    auto walkthrough = LoadWalkthrough(folder, row->ID, error);
    if (!walkthrough) return std::nullopt;
    plan.push_back({row->ID, row->Path, row->NextID, std::move(*walkthrough)});
    if (row->ID == target) break;
  }
  return plan;
}

}  // namespace

AutoplayResult RunAutoplay(const AutoplayOptions& options) {
  DataFolder data;
  std::string error;
  if (!data.Open(options.dataDir, error)) return {1, error};
  engine::Application::SetPersistentDataPathOverride(data.path());

  const fs::path folder = options.walkthroughs.empty() ? fs::path(options.content) / "walkthroughs"
                                                       : fs::path(options.walkthroughs);
  HeadlessBackend backend;
  backend.SetObjectLocator(&engine::UiScreenPointOfObject);
  if (error = engine::Engine::Boot({options.content, {}}); !error.empty()) {
    engine::Engine::Shutdown();
    return {1, error};
  }

  AutoplayResult result{2, {}};
  error = UnknownLevel(options.level);
  auto intro = error.empty() ? LoadWalkthrough(folder, std::string(kIntroScene), error) : std::nullopt;
  auto plan = intro ? PlanLevels(options.level, folder, error) : std::nullopt;
  if (!plan) {
    result.line = error;
  } else {
    Driver driver(backend, std::move(*intro), std::move(*plan), options.timeoutSeconds);
    error = engine::Engine::Run(backend, {options.maxFrames, [&] { return driver.AfterFrame(); }});
    const double seconds = double(backend.frame()) * backend.settings().frameTime;
    if (driver.passed()) {
      const auto& levels = Zarn::LevelVoCfgMgr::SP();
      const std::string next = levels.GetConfig(options.level)->NextID;
      result = {0, "autoplay: level " + options.level + " passed after " + std::to_string(backend.frame()) +
                       " frames (" + std::to_string(int(seconds)) + " s of game time); the save records it passed" +
                       (next.empty() ? " (the last level)" : " and " + next + " unlocked")};
    } else if (!driver.failure().empty()) {
      result = {1, "autoplay: " + driver.failure()};
    } else if (!error.empty()) {
      result = {1, "autoplay: " + driver.Where() + ": " + error};
    } else {
      result = {1, "autoplay: " + driver.Where() + ": the run ended after " + std::to_string(backend.frame()) +
                       " frames without the win" +
                       (backend.frame() >= options.maxFrames ? " (frame budget used up)" : " (the game quit)")};
    }
  }
  engine::Engine::Shutdown();
  return result;
}

}  // namespace quillon
