/*
 * Plays the game headless up to a target level and turns the outcome into an exit code and a line
 * of text. RunAutoplay loads the scripts, boots the engine and has a Driver called after each
 * frame; the driver is a state machine that installs input scripts and checks scenes. Game events
 * arrive over the bus, are queued in m_seen and are judged once the frame is over. A plain run
 * ends by reading the save file back; a help script can instead end the process and go on in a new
 * one on the same data folder.
 */
#include "app/Autoplay.h"
#include "app/GoldenState.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "app/HelpScript.h"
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
#include "game/config/QNEvent.h"
#include "game/level/LevelManager.h"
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

// Compares (or records) the end state of each walkthrough with its golden file.
class GoldenRun {
public:
  GoldenRun(std::string folder, bool record) : m_folder(std::move(folder)), m_record(record) {}

  // "" when the state matches (or was recorded), else what differs.
  std::string At(const std::string& id) const {
    // Without a folder the golden comparison is off and each state counts as matching.
    if (m_folder.empty()) return {};
    const GoldenState now = GoldenState::Capture();
    const std::string file = (fs::path(m_folder) / (id + ".golden")).string();
    if (m_record) {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << now.ToGoldenText("the walkthrough " + id + ".json");
      // Closed before the stream is tested, so that a write that fails only on the final flush is
      // reported too.
      out.close();
      return out ? std::string() : "cannot write the golden state " + file;
    }
    GoldenFile golden;
    std::string error;
    if (!GoldenFile::Read(file, golden, error)) return error;
    const std::string diff = CompareGolden(now, golden);
    if (diff.empty()) return {};
    return "the end state differs from " + file +
           " (after an intended change re-record it with scripts/record-golden.sh):\n" + diff;
  }

private:
  std::string m_folder;
  bool m_record;
};

// One level of the plan. Both frame numbers stay -1 until the event happens, and GameTimes leaves
// out a level that lacks either.
struct LevelStep {
  std::string id;
  std::string scene;
  std::string nextId;
  InputScript walkthrough;
  std::int64_t openedAt = -1;  // frame in which its scene became active
  std::int64_t wonAt = -1;     // frame in which "LevelWin" was heard for it
};

// A folder that exists for the run: the named one, or a new temporary one removed at the end.
class DataFolder {
public:
  bool Open(const std::string& named, std::string& error) {
    if (!named.empty()) {
      std::error_code ec;
      fs::create_directories(named, ec);
      // The folder itself decides, not create_directories' answer, so one that already exists is
      // accepted.
      if (!fs::is_directory(named)) {
        error = "data folder '" + named + "' cannot be created" + (ec ? ": " + ec.message() : "");
        return false;
      }
      m_path = named;
      return true;
    }
    std::string pattern = (fs::temp_directory_path() / "quillon-autoplay-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern is the real path
    // afterwards.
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
    // A named folder belongs to the caller and stays. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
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
  // With `help`, its phases from `firstPhase` on play at the last level instead of its
  // walkthrough; a first phase after 0 is a restarted run, which opens that level itself.
  Driver(HeadlessBackend& backend, InputScript intro, std::vector<LevelStep> levels, double timeout,
         GoldenRun golden, const HelpScript* help = nullptr, int firstPhase = 0)
      : m_backend(backend), m_golden(std::move(golden)), m_intro(std::move(intro)), m_nextTap(NextTap()), m_levels(std::move(levels)), m_timeoutFrames(std::int64_t(std::ceil(timeout / backend.settings().frameTime))), m_help(help), m_helpPhase(firstPhase), m_resumed(firstPhase > 0) {
    // The handlers do no more than queue what they saw; AfterFrame judges it. Each is registered
    // with this driver as its target, which the destructor uses to take them off again.
    Zarn::ZREventManager& bus = Zarn::ZREventManager::SP();
    bus.AddEvent(
        Zarn::QNEvent::LevelWin, [this](auto, const auto&) { Observe(Seen::Win); }, this);
    bus.AddEvent(
        Zarn::QNEvent::GameOver, [this](auto, const auto&) { Observe(Seen::GameOver); }, this);
    bus.AddEvent(
        Zarn::ZRUIEvent::UIShow, [this](auto, const Zarn::ZREventArgs& args) {
          // A UIShow without arguments reads as id 0, which matches neither panel.
          const int id = args.empty() ? 0 : args[0].As<int>(0);
          if (id == kWinPanelId) Observe(Seen::WinPanel);
          if (id == kLosePanelId) Observe(Seen::LosePanel);
        },
        this);
  }
  ~Driver() {
    // The handlers capture this driver, so they must not outlive it. TrySP can answer null, and
    // then there is no bus to tell.
    if (auto* bus = Zarn::ZREventManager::TrySP()) bus->OnTargetDestroyed(this);
  }
  // The bus holds handlers bound to this object's address; a copy would have none of its own.
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Called after every frame; true ends the run.
  bool AfterFrame();

  // Also true when a help script stops for a restart, so a caller must look at restartAt() as well
  // before taking the run as complete.
  bool passed() const { return m_phase == Phase::Passed; }
  // The help phase a new process must play on from, or -1.
  int restartAt() const { return m_restartAt; }
  const std::string& failure() const { return m_failure; }
  // Where the run is, for a line about an unfinished run.
  std::string Where() const;

  // "s1 21.4 s, s2 18.0 s": game time from each level's scene opening to its win.
  std::string GameTimes() const {
    std::string out;
    for (const LevelStep& l : m_levels) {
      if (l.openedAt < 0 || l.wonAt < 0) continue;
      char text[64];
      std::snprintf(text, sizeof text, "%s%s %.1f s", out.empty() ? "" : ", ", l.id.c_str(),
                    double(l.wonAt - l.openedAt) * m_backend.settings().frameTime);
      out += text;
    }
    return out;
  }

private:
  // Launch leads to Travel and Travel to Play. A win goes back to Travel for the next level, or to
  // Settle and then Passed at the target. Help phases can go from Play straight to Passed. Fail
  // sets Failed from whichever phase is current.
  enum class Phase { Launch,
                     Travel,
                     Play,
                     Settle,
                     Passed,
                     Failed };
  enum class Seen { Win,
                    WinPanel,
                    LosePanel,
                    GameOver };
  struct Observation {
    Seen what;
    std::string currentLevel;  // the level manager's current level when it was seen
  };

  // The level's ID is copied when the event arrives, so StepPlay judges a win by the level that
  // was current then, even if the game has moved on by the end of the frame. It is empty when
  // there is no current level.
  void Observe(Seen what) {
    const Zarn::LevelVo* current = Zarn::LevelManager::SP().CurLevelVo();
    m_seen.push_back({what, current ? current->ID : std::string()});
  }
  bool Fail(std::string line) {
    // Where() reads m_phase, so the line is built before the phase becomes Failed; the other way
    // round, a failure at launch would be reported as one in a level. The answer is true so that a
    // step can return it directly to end the run.
    m_failure = Where() + ": " + std::move(line);
    m_phase = Phase::Failed;
    return true;
  }
  void Install(const InputScript& script) {
    // Failures already on the backend's list belong to earlier scripts; counting them here lets
    // NewScriptFailure report just the later ones. The script's times start at the current frame,
    // and the timeout clock starts afresh.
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
    // The clock starts at the first call that finds the script done. With a timeout of 5 frames
    // and the end seen at frame 100, frame 105 is still in time and frame 106 is not.
    if (!m_scriptDoneAt) m_scriptDoneAt = m_backend.frame();
    return m_backend.frame() - *m_scriptDoneAt > m_timeoutFrames;
  }
  // Gives the timeout as applied, after rounding up to whole frames: 1.1 s at 0.25 s a frame
  // becomes 5 frames and prints as 1.25 s.
  std::string TimeoutText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", double(m_timeoutFrames) * m_backend.settings().frameTime);
    return text;
  }
  bool StepLaunch(const engine::Scene& active);
  bool StepTravel(const engine::Scene& active);
  bool StepPlay(const engine::Scene& active);
  bool StepHelp(const engine::Scene& active);
  void StartHelpPhase(int index);
  bool CheckSave();
  bool AtTarget() const { return m_level + 1 == m_levels.size(); }
  // Chooses between StepHelp and StepPlay. It turns false for good once the closing walkthrough
  // starts, as m_helpTail is not reset.
  bool Helping() const { return m_help && AtTarget() && !m_helpTail; }

  static InputScript NextTap() {
    std::string error;
    // The result is used without a test, so kNextTap must stay a text that parses.
    return *InputScript::Parse(kNextTap, "autoplay's tap on WinNextBtn", error);
  }

  HeadlessBackend& m_backend;
  GoldenRun m_golden;
  InputScript m_intro;
  InputScript m_nextTap;
  std::vector<LevelStep> m_levels;
  std::int64_t m_timeoutFrames;

  Phase m_phase = Phase::Launch;
  std::size_t m_level = 0;  // the level being travelled to or played
  bool m_afterWin = false;  // travelling from a won level (else from Level0)
  // The scene instance being played. It is compared as a whole and not by name, so that loading
  // the same level again is noticed.
  engine::Scene m_levelScene;
  // StepPlay keeps this list for the whole level and scans it again each frame; StepHelp empties
  // it after each frame.
  std::vector<Observation> m_seen;
  std::size_t m_failuresSeen = 0;
  std::optional<std::int64_t> m_scriptDoneAt;
  std::int64_t m_settleUntil = 0;
  std::string m_failure;

  const HelpScript* m_help = nullptr;
  int m_helpPhase = 0;
  bool m_resumed = false;   // a restarted run: no intro, the driver opens the level
  bool m_helpTail = false;  // the last phase's level walkthrough is playing (StepPlay rules)
  bool m_sawLose = false;
  std::int64_t m_phaseStart = 0;
  // One flag for each check of the current help phase, set when the check has been evaluated, so
  // that none runs twice.
  std::vector<bool> m_checked;
  int m_restartAt = -1;
};

std::string Driver::Where() const {
  switch (m_phase) {
    case Phase::Launch: return "launch";
    case Phase::Travel:
      // m_afterWin is set right after m_level is raised, so the index before it exists here.
      return m_afterWin ? "level " + m_levels[m_level - 1].id + " (moving on to " + m_levels[m_level].id + ")"
                        : std::string(kIntroScene);
    default:
      return "level " + m_levels[m_level].id +
             (m_help && AtTarget() ? " (" + m_help->file + ", phase " + std::to_string(m_helpPhase) + ")" : "");
  }
}

bool Driver::AfterFrame() {
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  switch (m_phase) {
    case Phase::Launch: return StepLaunch(active);
    case Phase::Travel: return StepTravel(active);
    case Phase::Play: return Helping() ? StepHelp(active) : StepPlay(active);
    case Phase::Settle:
      if (m_backend.frame() < m_settleUntil) return false;
      // Either way the run ends: when CheckSave answers false, Fail has already set the phase and
      // the message.
      if (CheckSave()) m_phase = Phase::Passed;
      return true;
    case Phase::Passed:
    case Phase::Failed: return true;
  }
  return true;
}

bool Driver::StepLaunch(const engine::Scene& active) {
  // An empty name means that no scene is active yet, so a restarted run waits through that and
  // through the launch scene before it asks for the level.
  if (m_resumed && !active.name().empty() && active.name() != kLaunchScene) {
    // The game started again on its save; the player picks the level where the help was.
    m_level = m_levels.size() - 1;
    m_phase = Phase::Travel;
    Zarn::LevelManager::SP().CreateLevel(m_levels[m_level].id);
    return false;
  }
  if (m_resumed) {
    // Nothing resets the count during launch, so the timeout here runs from the backend's frame 0
    // and not from the end of a script.
    if (m_backend.frame() > m_timeoutFrames) return Fail("the restarted game opened no scene within " + TimeoutText());
    return false;
  }
  if (active.name() == kIntroScene) {
    Install(m_intro);
    m_phase = Phase::Travel;
    return false;
  }
  // The launch scene and an empty name are normal while starting. Another scene means the game did
  // not take its first-run path, which the intro walkthrough needs.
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
  // Arrival is tested before script failures and the timeout. An event that fails in the very
  // frame the scene opens is therefore not held against the run, and the next Install counts it as
  // old.
  if (active.name() == level.scene) {
    // Level0's walkthrough ends where the first level opens.
    if (!m_afterWin)
      if (std::string golden = m_golden.At(std::string(kIntroScene)); !golden.empty()) return Fail(golden);
    const Zarn::LevelVo* current = Zarn::LevelManager::SP().CurLevelVo();
    // Set before the level check, so that a failure line names this level and not the journey to
    // it.
    m_phase = Phase::Play;
    if (!current || current->ID != level.id) {
      return Fail("its scene \"" + level.scene + "\" opened while the level manager's current level is " +
                  (current ? "\"" + current->ID + "\"" : std::string("none")));
    }
    m_levelScene = active;
    // Drops what was seen while travelling, such as leftovers of the previous level's win, which
    // StepPlay would otherwise judge as this level's.
    m_seen.clear();
    m_levels[m_level].openedAt = m_backend.frame();
    if (m_help && AtTarget())
      StartHelpPhase(m_helpPhase);
    else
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

// Requires \"LevelWin\", the win panel and \"GameOver\" in that order, and no lose panel up to
// then. The events may come in different frames: as m_seen is kept, each call replays the list
// from the start and rebuilds win and winPanel. A win at frame 300 and its panel at 310 are both
// found again when \"GameOver\" arrives at 400.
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
        // The same win is met again on each later scan, so just the first one sets the frame.
        if (m_levels[m_level].wonAt < 0) m_levels[m_level].wonAt = m_backend.frame();
        win = true;
        break;
      case Seen::WinPanel:
        if (!win) return Fail("the win panel was shown before \"LevelWin\"");
        winPanel = true;
        break;
      case Seen::GameOver:
        if (!winPanel) return Fail("\"GameOver\" was sent before the win and its panel");
        // The state is captured in the frame that \"GameOver\" is handled, before the tap that
        // leaves the level is installed.
        if (std::string golden = m_golden.At(level.id); !golden.empty()) return Fail(golden);
        if (m_level + 1 == m_levels.size()) {
          m_phase = Phase::Settle;
          // Seen at frame 500, the end of the level has its save read after frame 503; the calls
          // in between answer false and let the game run on.
          m_settleUntil = m_backend.frame() + kSettleFrames;
          return false;
        }
        // The level counter moves before the phase does, so Travel looks for the next level's
        // scene while the tap on the win panel plays.
        ++m_level;
        m_afterWin = true;
        m_phase = Phase::Travel;
        Install(m_nextTap);
        return false;
    }
  }
  // Comes after the events, so that a \"GameOver\" heard in the same frame as a scene change still
  // counts as a finished level.
  if (!(active == m_levelScene)) {
    return Fail("the scene \"" + active.name() + "\" replaced \"" + level.scene + "\" before the win");
  }
  if (TimedOut()) return Fail("no win within " + TimeoutText() + " after the walkthrough ended");
  return false;
}

// The index must be within the script's phases: RunAutoplay checks the first one and StepHelp the
// later ones. All state of the previous phase is cleared here.
void Driver::StartHelpPhase(int index) {
  m_helpPhase = index;
  const HelpPhase& phase = m_help->phases[std::size_t(index)];
  m_seen.clear();
  m_sawLose = false;
  m_checked.assign(phase.checks.size(), false);
  Install(phase.events);
  // The same frame Install used as the script's start, so the times of checks and of input events
  // count from one zero.
  m_phaseStart = m_backend.frame();
}

// A phase ends when its checks have all passed and its script is done. What follows is the next
// phase, the level's walkthrough, a restart or the end of the run.
bool Driver::StepHelp(const engine::Scene& active) {
  const LevelStep& level = m_levels[m_level];
  const HelpPhase& phase = m_help->phases[std::size_t(m_helpPhase)];
  if (auto failure = NewScriptFailure()) return Fail(*failure);
  for (const Observation& seen : m_seen) {
    if (seen.what == Seen::LosePanel) {
      if (!phase.lose) return Fail("the lose panel was shown");
      // Remembered in a member because m_seen is emptied below, while the question whether the
      // panel came is asked at the end of the phase.
      m_sawLose = true;
    }
    if (seen.what == Seen::Win) return Fail("the level was won before the phase's checks were done");
  }
  m_seen.clear();
  if (!(active == m_levelScene)) {
    // A retry or a replay loads the level's scene again; anything else left the level.
    if (active.name() != level.scene)
      return Fail("the scene \"" + active.name() + "\" replaced \"" + level.scene + "\"");
    m_levelScene = active;
  }
  const double elapsed = double(m_backend.frame() - m_phaseStart) * m_backend.settings().frameTime;
  bool allChecked = true;
  for (std::size_t i = 0; i < phase.checks.size(); ++i) {
    if (m_checked[i]) continue;
    // A check runs once, in the first frame at or after its time; at 0.02 s a frame, one with t
    // 1.0 falls due 50 frames into the phase. The small margin keeps rounding in the product from
    // delaying it by a frame.
    if (phase.checks[i].t > elapsed + 1e-9) {
      allChecked = false;
      continue;
    }
    m_checked[i] = true;
    if (std::string wrong = EvaluateHelpCheck(phase.checks[i]); !wrong.empty())
      return Fail(phase.checks[i].path + " at " + std::to_string(phase.checks[i].t).substr(0, 5) + " s: " + wrong);
  }
  // Both are needed: input may still be playing after the last check, and a check may be set later
  // than the last input. A phase without checks ends with its script.
  if (!allChecked || !m_backend.ScriptDone()) return false;
  if (phase.lose && !m_sawLose) return Fail("the phase ended without the lose panel");
  if (phase.walkthrough) {
    // The level's own walkthrough finishes the run, by StepPlay's rules.
    m_helpTail = true;
    m_seen.clear();
    Install(level.walkthrough);
    return false;
  }
  const std::size_t next = std::size_t(m_helpPhase) + 1;
  if (next == m_help->phases.size()) {
    // Ends the run without CheckSave, since a help script need not have won the level.
    m_phase = Phase::Passed;
    return true;
  }
  if (m_help->phases[next].restart) {
    // Passed here means that this process has done its part; RunAutoplay sees the index and plays
    // on in a new one.
    m_restartAt = int(next);
    m_phase = Phase::Passed;
    return true;
  }
  StartHelpPhase(int(next));
  return false;
}

// Reads the file from disk and not the manager's memory, so it proves what a later start would
// find. Just the target level and its successor are checked. Fail answers true, hence the negation
// on each failing path.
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
    // A level the save does not mention counts as Type 0.
    return it == data.Levels.end() ? 0 : it->second.Type;
  };
  if (typeOf(level.id) != Zarn::UserLevelData::kPassed) {
    return !Fail("the save records the level with Type " + std::to_string(typeOf(level.id)) +
                 ", not passed (2)");
  }
  // An empty nextId marks the last level, which has nothing to unlock. A Type above kUnlocked is
  // accepted as well.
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
  // The target must be in the table, or the plan would run to the table's end; RunAutoplay asks
  // UnknownLevel first. With rows a, b, c and target b the plan is a, b. AtTarget and CheckSave
  // rely on the target being last.
  std::vector<LevelStep> plan;
  for (const Zarn::LevelVo* row : Zarn::LevelVoCfgMgr::SP().LevelVoLists()) {
    auto walkthrough = LoadWalkthrough(folder, row->ID, error);
    if (!walkthrough) return std::nullopt;
    plan.push_back({row->ID, row->Path, row->NextID, std::move(*walkthrough)});
    if (row->ID == target) break;
  }
  return plan;
}

// Plays on in a new process of the runner on the same save: the restart a player makes.
// Answers the new process's exit code; it prints its own line.
AutoplayResult RunRestarted(const AutoplayOptions& options, const std::string& dataDir, int phase) {
  std::vector<std::string> args = {options.self, "--headless", "--content", options.content,
                                   "--help-walkthrough", options.help, "--help-phase", std::to_string(phase),
                                   "--data-dir", dataDir, "--timeout", std::to_string(options.timeoutSeconds)};
  args.insert(args.end(), options.restartArgs.begin(), options.restartArgs.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must be complete by now and must live
  // until the process has been started.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Output still in the buffers is written first, so that this process's lines come before the
  // child's when both share a stream.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = 0;
  if (posix_spawn(&child, options.self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return {1, "autoplay: cannot start " + options.self + " again for the restart"};
  int status = 0;
  // A child ended by a signal has no exit code, so it counts as a failed run.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return {1, "autoplay: the restarted game did not end normally"};
  return {WEXITSTATUS(status), {}};
}

}  // namespace

// Answers 2 when the request itself cannot be met (a bad help script, phase, level or
// walkthrough), 1 when the run fails and 0 when it passes. After a restart the code is the new
// process's.
AutoplayResult RunAutoplay(const AutoplayOptions& givenOptions) {
  AutoplayOptions options = givenOptions;
  std::optional<HelpScript> help;
  if (!options.help.empty()) {
    std::string error;
    help = HelpScript::Load(options.help, error);
    if (!help) return {2, error};
    if (options.helpPhase < 0 || options.helpPhase >= int(help->phases.size()))
      return {2, options.help + ": no phase " + std::to_string(options.helpPhase)};
    // The help script's own level replaces the one given in the options.
    options.level = help->level;
  }
  // Lives until the function returns, so a temporary folder is still there for the restarted
  // process and is removed after it.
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

  // Starts as a bad request, because the steps up to the plan fail for missing or malformed input.
  // Each step runs only if the one before it succeeded, so error keeps the first message.
  AutoplayResult result{2, {}};
  error = UnknownLevel(options.level);
  auto intro = error.empty() ? LoadWalkthrough(folder, std::string(kIntroScene), error) : std::nullopt;
  auto plan = intro ? PlanLevels(options.level, folder, error) : std::nullopt;
  // A restarted run goes straight to the level, as the level select would.
  if (plan && options.helpPhase > 0) plan->erase(plan->begin(), plan->end() - 1);
  int restartAt = -1;
  if (!plan) {
    result.line = error;
  } else {
    // Declared inside this block so that the driver leaves the event bus before the engine shuts
    // down.
    Driver driver(backend, std::move(*intro), std::move(*plan), options.timeoutSeconds,
                  GoldenRun(options.golden, options.recordGolden), help ? &*help : nullptr, options.helpPhase);
    error = engine::Engine::Run(backend, {options.maxFrames, [&] { return driver.AfterFrame(); }});
    const double seconds = double(backend.frame()) * backend.settings().frameTime;
    restartAt = driver.restartAt();
    // The driver's verdict comes first, then an error from Run. The last case is a run that
    // stopped with neither, and the frame count tells a spent budget from a game that quit.
    if (driver.passed() && help) {
      result = {0, "autoplay: " + help->file + " passed at level " + options.level + " after " +
                       std::to_string(backend.frame()) + " frames" +
                       (restartAt >= 0 ? "; the game restarts for phase " + std::to_string(restartAt) : std::string())};
    } else if (driver.passed()) {
      const auto& levels = Zarn::LevelVoCfgMgr::SP();
      const std::string next = levels.GetConfig(options.level)->NextID;
      result = {0, "autoplay: level " + options.level + " passed after " + std::to_string(backend.frame()) +
                       " frames (" + std::to_string(int(seconds)) + " s of game time); the save records it passed" +
                       (next.empty() ? " (the last level)" : " and " + next + " unlocked") +
                       "; walkthrough game time: " + driver.GameTimes()};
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
  // This game is shut down before the new process starts, so the two do not run on the same save
  // at once.
  engine::Engine::Shutdown();
  if (result.exitCode == 0 && restartAt >= 0) {
    // Printed here because the result returned after a restart is the child's, and its line is
    // empty when the child ended normally.
    std::printf("%s\n", result.line.c_str());
    return RunRestarted(options, data.path(), restartAt);
  }
  return result;
}

}  // namespace quillon
