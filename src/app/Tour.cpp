/*
 * Plays a tour in a headless engine and reports the first step that goes wrong. `RunTour` parses
 * the file into steps before it touches a folder or the engine, then picks the data folder, boots,
 * and hands `AfterFrame` to the engine loop. There a small state machine takes each step through
 * trigger, input and wait, and ends with `Check`, which looks at live scene objects, the audio
 * manager and the save on disk. Times are game seconds derived from the backend's frame count. The
 * driver must be gone before the engine shuts down, since the event bus calls back into it.
 */
#include "app/Tour.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/ZRAudioManager.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlBackend.h"
#include "data/QNUserDataManager.h"
#include "data/UserData.h"
#include "data/ZREncrypt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZREventManager.h"
#include "ui/widgets/ZRButtonToggle.h"

namespace quillon {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// When both triggers are given, both must hold in the same frame; an empty one holds at once.
// Without `input` the step goes from its trigger straight to the wait.
struct Step {
  std::string scene;  // trigger: this scene active
  std::string event;  // trigger: this bus tag heard
  double timeout = 15.0;
  std::optional<engine::InputScript> input;
  double wait = 0.5;
  json expect;             // null: nothing to check
  std::string screenshot;  // a PNG of the screen at check time (for a reviewer)
};

// Fails on the first member that is unknown or has the wrong type, so a misspelled key cannot
// silently drop a check. Messages carry the JSON path with a zero-based index: the third step
// reads "/steps/2".
std::optional<std::vector<Step>> ParseTour(const std::string& file, const std::string& content, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the tour " + file;
    return std::nullopt;
  }
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
    return std::nullopt;
  }
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
    error = file + ": expected an object with a \"steps\" array";
    return std::nullopt;
  }
  std::vector<Step> steps;
  for (std::size_t i = 0; i < doc["steps"].size(); ++i) {
    const json& s = doc["steps"][i];
    const std::string at = file + ": /steps/" + std::to_string(i);
    if (!s.is_object()) {
      error = at + ": expected an object";
      return std::nullopt;
    }
    Step step;
    for (const auto& [key, value] : s.items()) {
      if (key == "scene" && value.is_string())
        step.scene = value;
      else if (key == "event" && value.is_string())
        step.event = value;
      else if (key == "timeout" && value.is_number())
        step.timeout = value;
      else if (key == "wait" && value.is_number())
        step.wait = value;
      else if (key == "expect" && value.is_object())
        step.expect = value;
      else if (key == "comment")
        continue;
      else if (key == "screenshot" && value.is_string())
        step.screenshot = value;
      else if (key == "play" && value.is_string()) {
        // `Load` fills `error` itself, so a failure only needs passing on.
        step.input = engine::InputScript::Load((fs::path(content) / "walkthroughs" / (value.get<std::string>() + ".json")).string(), error);
        if (!step.input) return std::nullopt;
      } else if (key == "events" && value.is_array()) {
        // `Parse` takes the text of a whole script, so the bare array is wrapped in an object with
        // an "events" member first.
        step.input = engine::InputScript::Parse(json{{"events", value}}.dump(), at + "/events", error);
        if (!step.input) return std::nullopt;
      } else {
        error = at + "/" + key + ": unknown member or wrong type";
        return std::nullopt;
      }
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// The object named by the first step of `path` (then down the rest of `path` below it), searched depth first in every loaded
// scene, hidden objects included.
engine::GameObject* FindAny(const std::string& path) {
  // "Achievement_118001/Pic" splits into the name "Achievement_118001" and the rest "Pic". Without
  // a slash `substr` takes the whole string, as `npos` means up to the end.
  const std::size_t slash = path.find('/');
  const std::string name = path.substr(0, slash);
  engine::GameObject* found = nullptr;
  std::vector<engine::Transform*> stack;
  for (const engine::Scene& scene : engine::SceneManager::loadedScenes())
    for (engine::GameObject* root : scene.GetRootGameObjects()) stack.push_back(root->transform());
  while (!stack.empty() && !found) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject()->name() == name) found = t->gameObject();
    // Children go on the stack last to first, so the first child is popped next and siblings are
    // visited in their own order.
    for (int c = t->childCount() - 1; c >= 0; --c) stack.push_back(t->GetChild(c));
  }
  if (!found || slash == std::string::npos) return found;
  // The rest of the path is tried only below the first object that matched the name; another
  // object of that name is not searched.
  engine::Transform* below = found->transform()->Find(path.substr(slash + 1));
  return below ? below->gameObject() : nullptr;
}

// Reads the file rather than the manager's state in memory, so the check sees what has really been
// written and what a restarted game would find.
std::optional<Zarn::UserData> ReadSave(std::string& error) {
  const std::string file =
      (fs::path(engine::Application::persistentDataPath()) / Zarn::QNUserDataManager::SP().DataName()).string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the save file " + file + " cannot be opened";
    return std::nullopt;
  }
  const Zarn::ZRBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto text = Zarn::ZREncrypt::DecryptToString(bytes, engine::Application::identifier());
  Zarn::UserData data;
  // A failed decryption leaves `error` empty, while a failed parse may fill it; the message below
  // adds the detail only when there is one.
  if (!text || !Zarn::UserDataFromJson(*text, data, error)) {
    error = "the save file " + file + " is not a save" + (error.empty() ? "" : ": " + error);
    return std::nullopt;
  }
  return data;
}

// "" when every check holds, else the first that does not.
std::string Check(const json& expect) {
  if (expect.is_null()) return {};
  std::ostringstream fail;
  for (const auto& [key, value] : expect.items()) {
    if (key == "scene") {
      const std::string active = engine::SceneManager::GetActiveScene().name();
      if (active != value.get<std::string>()) return "the active scene is \"" + active + "\", not " + value.dump();
    } else if (key == "active" || key == "inactive") {
      for (const json& name : value) {
        engine::GameObject* go = FindAny(name.get<std::string>());
        // A missing object fails "inactive" as well, so a mistyped name cannot pass for a hidden
        // object. "absent" is the check that accepts it.
        if (!go) return "no object " + name.dump();
        if (go->activeInHierarchy() != (key == "active"))
          return "the object " + name.dump() + " is " + (go->activeInHierarchy() ? "shown" : "hidden");
      }
    } else if (key == "absent") {
      for (const json& name : value) {
        engine::GameObject* go = FindAny(name.get<std::string>());
        if (go && go->activeInHierarchy()) return "the object " + name.dump() + " is shown";
      }
    } else if (key == "toggle") {
      for (const auto& [name, state] : value.items()) {
        engine::GameObject* go = FindAny(name);
        auto* toggle = go ? go->GetComponent<Zarn::ZRButtonToggle>() : nullptr;
        if (!toggle) return "no toggle \"" + name + "\"";
        if (toggle->isDisable() != state.get<bool>())
          return "the toggle \"" + name + "\" is " + (toggle->isDisable() ? "off" : "on");
      }
    } else if (key == "music") {
      Zarn::ZRAudioManager* audio = Zarn::ZRAudioManager::TrySP();
      if (!audio) return "no audio manager";
      if (audio->MusicVolume() != value.get<int>())
        return "the music volume is " + std::to_string(audio->MusicVolume()) + ", not " + value.dump();
    } else if (key == "save") {
      std::string error;
      std::optional<Zarn::UserData> data = ReadSave(error);
      if (!data) return error;
      for (const auto& [member, want] : value.items()) {
        if (member == "IsSound" && data->IsSound != want.get<bool>()) return "the save's IsSound is not " + want.dump();
        if (member == "IsFirst" && data->IsFirst != want.get<bool>()) return "the save's IsFirst is not " + want.dump();
        if (member == "SoundVolume" && data->SoundVolume != want.get<int>())
          return "the save's SoundVolume is " + std::to_string(data->SoundVolume) + ", not " + want.dump();
        if (member == "Achievements") {
          for (const json& id : want) {
            if (std::find(data->Achievements.begin(), data->Achievements.end(), id.get<int>()) == data->Achievements.end())
              return "the save's Achievements lack " + id.dump();
          }
          // With every listed id found, the counts must agree too: a tour expecting [118001] fails
          // when the save holds 118001 and one more.
          if (data->Achievements.size() != want.size())
            return "the save holds " + std::to_string(data->Achievements.size()) + " achievements, not " +
                   std::to_string(want.size());
        }
      }
    } else {
      return "unknown check \"" + key + "\"";
    }
  }
  return {};
}

// Its callbacks on the backend and the bus capture `this`, hence no copying, and the destructor
// takes its handlers off the bus if that still exists.
class TourDriver {
public:
  TourDriver(engine::HeadlessBackend& backend, std::vector<Step> steps)
      : m_backend(backend), m_steps(std::move(steps)) {
    // Keeps a copy of the newest frame, because a screenshot is taken after the frame has been
    // presented.
    m_backend.SetPresentHook([this](const engine::DrawList& list) { m_lastFrame = list; });
  }
  ~TourDriver() {
    if (auto* bus = Zarn::ZREventManager::TrySP()) bus->OnTargetDestroyed(this);
  }
  TourDriver(const TourDriver&) = delete;
  TourDriver& operator=(const TourDriver&) = delete;

  // Called after every frame; true ends the run.
  bool AfterFrame() {
    if (!m_listening) Listen();
    // Loops so that when a step finishes, the next one's trigger is looked at in the same frame.
    // The other paths return and wait for another frame.
    while (m_index < m_steps.size()) {
      Step& step = m_steps[m_index];
      const double now = Seconds();
      switch (m_phase) {
        case Phase::Trigger: {
          const bool sceneOk = step.scene.empty() || engine::SceneManager::GetActiveScene().name() == step.scene;
          auto heard = m_lastHeard.find(step.event);
          // The window opens where the previous step began. If step 0 ends at frame 300 and step 1
          // at frame 500, step 2 accepts a tag heard at frame 400 but not one heard at 200.
          const bool eventOk = step.event.empty() || (heard != m_lastHeard.end() && heard->second >= m_prevStepFrame);
          if (!(sceneOk && eventOk)) {
            if (now - m_stepStart > step.timeout)
              return Fail(step.scene.empty() ? "\"" + step.event + "\" was not sent" : "the scene \"" + step.scene + "\" did not open");
            return false;
          }
          m_phase = Phase::Input;
          // Counted before the script is set, so that only failures beyond this number are blamed
          // on this step.
          m_failuresSeen = m_backend.ScriptFailures().size();
          if (step.input) m_backend.SetScript(*step.input, m_backend.frame());
          return false;  // the input starts with the next frame
        }
        case Phase::Input:
          if (m_backend.ScriptFailures().size() > m_failuresSeen) return Fail(m_backend.ScriptFailures()[m_failuresSeen]);
          if (step.input && !m_backend.ScriptDone()) return false;
          m_phase = Phase::Wait;
          // The wait starts once the input is done, not at the trigger. Even with no input and a
          // wait of 0, a step triggered at frame 10 is checked at frame 12, since each phase
          // change costs a frame.
          m_waitUntil = now + step.wait;
          return false;
        case Phase::Wait: {
          if (now < m_waitUntil) return false;
          // Saved before the checks run, so a failing step still leaves its picture.
          if (!step.screenshot.empty()) {
            std::string error;
            if (!engine::SaveDrawListScreenshot(m_lastFrame, step.screenshot, error)) return Fail("screenshot: " + error);
          }
          if (std::string problem = Check(step.expect); !problem.empty()) return Fail(problem);
          ++m_index;
          m_phase = Phase::Trigger;
          // Must come before `m_stepFrame` is overwritten: it hands the finished step's start on
          // as the opening of the next event window.
          m_prevStepFrame = m_stepFrame;
          m_stepFrame = m_backend.frame();
          m_stepStart = now;
          continue;
        }
      }
    }
    // Reached after the last step, and at once for a tour with an empty "steps" array.
    m_passed = true;
    return true;
  }

  // Neither passed nor a failure line means the run was ended from outside the driver; `step()`
  // then tells how far it got.
  bool passed() const { return m_passed; }
  const std::string& failure() const { return m_failure; }
  std::size_t step() const { return m_index; }

private:
  enum class Phase { Trigger,
                     Input,
                     Wait };

  void Listen() {
    // The bus exists once the director started; the tags of every step are heard from then on.
    Zarn::ZREventManager* bus = Zarn::ZREventManager::TrySP();
    // No bus yet: `AfterFrame` calls again after the next frame, until the handlers have been
    // added once.
    if (!bus) return;
    m_listening = true;
    for (const Step& s : m_steps) {
      if (s.event.empty()) continue;
      const std::string tag = s.event;
      bus->AddEvent(
          tag, [this, tag](std::string_view, const Zarn::ZREventArgs&) {
            // Only the latest frame per tag is kept, so two steps naming the same tag can both add
            // a handler without harm.
            m_lastHeard[tag] = m_backend.frame();
          },
          this);
    }
  }
  // Game time, not wall time: frame 120 at a `frameTime` of 0.02 is 2.4 s, so timeouts do not
  // depend on the machine's speed.
  double Seconds() const { return double(m_backend.frame()) * m_backend.settings().frameTime; }
  // Answers true so that callers can return it directly and end the run. The prefix keeps
  // `m_failure` from being empty, which `RunTour` relies on.
  bool Fail(std::string line) {
    m_failure = "step " + std::to_string(m_index) + ": " + std::move(line);
    return true;
  }

  engine::HeadlessBackend& m_backend;
  std::vector<Step> m_steps;
  std::size_t m_index = 0;
  Phase m_phase = Phase::Trigger;
  bool m_listening = false;
  // The frame each tag was last heard; an "event" step takes a tag heard since the step before
  // it began (an achievement reached while a level was being played, say).
  std::map<std::string, std::int64_t> m_lastHeard;
  std::int64_t m_stepFrame = 0;
  std::int64_t m_prevStepFrame = 0;
  double m_stepStart = 0;
  double m_waitUntil = 0;
  std::size_t m_failuresSeen = 0;
  bool m_passed = false;
  std::string m_failure;
  engine::DrawList m_lastFrame;
};

}  // namespace

TourResult RunTour(const TourOptions& options) {
  std::string error;
  auto steps = ParseTour(options.file, options.content, error);
  if (!steps) return {2, error};

  std::optional<fs::path> temporary;
  std::string data = options.dataDir;
  if (data.empty()) {
    std::string pattern = (fs::temp_directory_path() / "quillon-tour-XXXXXX").string();
    // `mkdtemp` writes the final name over the X's in place, so it needs the string's own writable
    // buffer, and `pattern` holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) return {1, "cannot create a temporary data folder"};
    data = pattern;
    temporary = pattern;
  } else {
    std::error_code ec;
    fs::create_directories(data, ec);
  }
  engine::Application::SetPersistentDataPathOverride(data);

  engine::HeadlessBackend backend;
  backend.SetObjectLocator(&engine::UiScreenPointOfObject);
  TourResult result{1, {}};
  if (error = engine::Engine::Boot({options.content, {}}); !error.empty()) {
    result.line = error;
  } else {
    // Lives only in this block, so its destructor leaves the bus before `Shutdown` below.
    TourDriver driver(backend, std::move(*steps));
    error = engine::Engine::Run(backend, {options.maxFrames, [&] { return driver.AfterFrame(); }});
    if (driver.passed()) {
      result = {0, "tour: " + options.file + " passed after " + std::to_string(backend.frame()) + " frames"};
    } else if (!driver.failure().empty()) {
      result.line = "tour: " + options.file + ": " + driver.failure();
    } else {
      // The steps neither finished nor failed: either the engine stopped with an error, or
      // `maxFrames` ran out.
      result.line = "tour: " + options.file + ": step " + std::to_string(driver.step()) + ": the run ended" +
                    (error.empty() ? std::string(" (frame budget used up)") : ": " + error);
    }
  }
  engine::Engine::Shutdown();
  // Set only for the folder created here; a folder given by the caller stays, so a later tour can
  // start from its save. Removal waits until the engine is down, and an error in it does not
  // change the result.
  if (temporary) {
    std::error_code ec;
    fs::remove_all(*temporary, ec);
  }
  return result;
}

}  // namespace quillon
