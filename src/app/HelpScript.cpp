/*
 * Loads a help walkthrough from JSON into phases of input events and checks, and tests a single
 * check against the running game. Load parses the file and hands each phase to ReadPhase, which
 * hands each check to ReadCheck; the small readers below them throw ParseError on a wrong type,
 * and Load turns that into its error text. Parsing is strict: an unknown member fails the load, so
 * a misspelt one cannot silently drop a check. EvaluateHelpCheck is separate from loading and
 * reads the scene, the current level and the progress as they are at the moment of the call.
 */
#include "app/HelpScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/QNUserDataManager.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/QNHelpUtils.h"

namespace quillon {
namespace {

using json = nlohmann::json;

// Carries a finished message from any depth of the parsing up to Load, which is the only place
// that catches it.
struct ParseError {
  std::string line;
};

// The path is the place inside the JSON, such as "/phases/0/checks/1/t"; Load puts the file's name
// in front.
[[noreturn]] void Throw(const std::string& path, const std::string& what) { throw ParseError{path + ": " + what}; }

// Returns a reference into the given object, so the result is valid only as long as that object
// lives.
const json& Member(const json& object, const char* name, const std::string& path) {
  auto it = object.find(name);
  if (it == object.end()) Throw(path, std::string("missing \"") + name + "\"");
  return *it;
}

// Refusing an empty text lets Load take an empty level id to mean that the member was absent.
std::string String(const json& value, const std::string& path) {
  if (!value.is_string() || value.get<std::string>().empty()) Throw(path, "expected a non-empty text");
  return value.get<std::string>();
}

bool Bool(const json& value, const std::string& path) {
  if (!value.is_boolean()) Throw(path, "expected true or false");
  return value.get<bool>();
}

double Number(const json& value, const std::string& path) {
  if (!value.is_number()) Throw(path, "expected a number");
  return value.get<double>();
}

// Members are read one at a time in whatever order the JSON library gives them, so rules that
// involve several members are tested after the loop.
HelpCheck ReadCheck(const json& entry, const std::string& path) {
  if (!entry.is_object()) Throw(path, "expected an object");
  HelpCheck check;
  check.path = path;
  check.t = Number(Member(entry, "t", path), path + "/t");
  if (check.t < 0) Throw(path + "/t", "expected seconds >= 0");
  // Counts the members that choose a kind. Each one overwrites check.kind, so a check with both
  // "shown" and "hidden" reaches 2 and is refused below.
  int kinds = 0;
  for (const auto& [key, value] : entry.items()) {
    const std::string at = path + "/" + key;
    if (key == "t") continue;
    if (key == "shown" || key == "hidden" || key == "text" || key == "slider") {
      ++kinds;
      check.kind = key == "shown"    ? HelpCheck::Kind::Shown
                   : key == "hidden" ? HelpCheck::Kind::Hidden
                   : key == "text"   ? HelpCheck::Kind::Text
                                     : HelpCheck::Kind::Slider;
      check.object = String(value, at);
    } else if (key == "progress") {
      ++kinds;
      check.kind = HelpCheck::Kind::Progress;
      // An empty object would make a check that compares nothing and so could not fail.
      if (!value.is_object() || value.empty()) Throw(at, "expected an object of progress fields");
      for (const auto& [field, v] : value.items()) {
        const std::string fat = at + "/" + field;
        if (field == "IsTip")
          check.isTip = Bool(v, fat);
        else if (field == "IsAnswer")
          check.isAnswer = Bool(v, fat);
        else if (field == "IsSound")
          check.isSound = Bool(v, fat);
        else if (field == "SoundVolume")
          check.soundVolume = int(Number(v, fat));
        else
          Throw(fat, "unknown progress field (IsTip, IsAnswer, IsSound, SoundVolume)");
      }
    } else if (key == "tip") {
      check.tip = Bool(value, at);
    } else if (key == "answerPage") {
      check.answerPage = int(Number(value, at));
      if (check.answerPage < 1) Throw(at, "expected a page number >= 1");
    } else if (key == "equals") {
      if (!value.is_string()) Throw(at, "expected a text");
      check.equals = value.get<std::string>();
    } else if (key == "value") {
      check.value = float(Number(value, at));
    } else {
      Throw(at, "unknown member");
    }
  }
  if (kinds != 1) Throw(path, "expected exactly one of shown, hidden, text, slider, progress");
  // "tip" counts only when true and "equals" counts by being present, so an empty expected text is
  // allowed. A tip of true together with answerPage 2 adds up to 2 and is refused.
  if (check.kind == HelpCheck::Kind::Text && int(check.tip) + int(check.answerPage > 0) + int(check.equals.has_value()) != 1)
    Throw(path, "a text check wants exactly one of tip, answerPage, equals");
  // Presence is asked of the JSON because a plain number in the check cannot tell a missing value
  // from a given 0.
  if (check.kind == HelpCheck::Kind::Slider && !entry.contains("value")) Throw(path, "a slider check wants \"value\"");
  return check;
}

HelpPhase ReadPhase(const json& entry, const std::string& file, const std::string& path) {
  if (!entry.is_object()) Throw(path, "expected an object");
  HelpPhase phase;
  // Starts as an empty array so that a phase without "events" still hands the input parser a valid
  // list.
  json events = json::array();
  for (const auto& [key, value] : entry.items()) {
    const std::string at = path + "/" + key;
    if (key == "events") {
      if (!value.is_array()) Throw(at, "expected an array of events");
      events = value;
    } else if (key == "checks") {
      if (!value.is_array()) Throw(at, "expected an array of checks");
      for (std::size_t i = 0; i < value.size(); ++i) phase.checks.push_back(ReadCheck(value[i], at + "/" + std::to_string(i)));
    } else if (key == "walkthrough") {
      phase.walkthrough = Bool(value, at);
    } else if (key == "lose") {
      phase.lose = Bool(value, at);
    } else if (key == "restart") {
      phase.restart = Bool(value, at);
    } else {
      Throw(at, "unknown member");
    }
  }
  std::string error;
  // The events go back to text because the input script has its own parser; the second argument
  // tells it which place to name in its errors.
  auto script = engine::InputScript::Parse(events.dump(), file + " " + path + "/events", error);
  // This message is thrown without a JSON path, since the parser was already given the file and
  // place.
  if (!script) throw ParseError{error};
  phase.events = std::move(*script);
  return phase;
}

engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// On failure returns nullopt with error set; the phases are read only after the top-level members
// and the level id have passed.
std::optional<HelpScript> HelpScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    const json root = json::parse(text.str());
    if (!root.is_object()) Throw("", "expected an object");
    HelpScript script;
    script.file = file;
    for (const auto& [key, value] : root.items()) {
      // Comments are accepted at the top level only; within a phase or a check the same member is
      // unknown and fails.
      if (key == "comment") continue;
      if (key == "level")
        script.level = String(value, "/level");
      else if (key != "phases")
        Throw("/" + key, "unknown member");
    }
    if (script.level.empty()) Throw("/level", "missing the level id");
    const json& phases = Member(root, "phases", "");
    if (!phases.is_array() || phases.empty()) Throw("/phases", "expected a non-empty array");
    for (std::size_t i = 0; i < phases.size(); ++i)
      script.phases.push_back(ReadPhase(phases[i], file, "/phases/" + std::to_string(i)));
    // A restarted run is recognised by a helpPhase above 0, so phase 0 could not be told from a
    // fresh start.
    if (script.phases.front().restart) Throw("/phases/0/restart", "the first phase cannot restart the game");
    return script;
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
  } catch (const ParseError& e) {
    // Messages from the input parser may already begin with the file's name; rfind with position 0
    // tests just that prefix, so the name is not printed twice.
    error = e.line.rfind(file, 0) == 0 ? e.line : file + ": " + e.line;
  }
  return std::nullopt;
}

// Returns an empty text when the check holds, else a phrase saying what was found. The check's
// time t is not looked at here, so the caller must choose the moment.
std::string EvaluateHelpCheck(const HelpCheck& check) {
  using Kind = HelpCheck::Kind;
  switch (check.kind) {
    case Kind::Shown:
      return Find(check.object) ? "" : Quote(check.object) + " is not on screen";
    case Kind::Hidden:
      return Find(check.object) ? Quote(check.object) + " is still on screen" : "";
    case Kind::Text: {
      engine::GameObject* go = Find(check.object);
      engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
      // A missing object and an object without a text component give the same message.
      if (!text) return Quote(check.object) + " is not a text on screen";
      std::string want;
      const Zarn::LevelVo* level = Zarn::LevelManager::SP().CurLevelVo();
      const std::string language = Zarn::QNHelpUtils::SystemLanguage();
      // A literal text is taken first and needs no current level; the hint and the answer page are
      // both looked up by the level's AnswerID.
      if (check.equals) {
        want = *check.equals;
      } else if (!level) {
        return "no current level to take the text from";
      } else if (check.tip) {
        const Zarn::TipVo* row = Zarn::TipVoCfgMgr::SP().GetConfig(level->AnswerID);
        if (!row) return "Configs/TipCfg has no hint for AnswerID " + std::to_string(level->AnswerID);
        want = row->GetLang(language);
      } else {
        const auto* pages = Zarn::AnswerVoCfgMgr::SP().GetGroup(level->AnswerID);
        // Pages count from 1: with two pages, answerPage 2 reads index 1 and answerPage 3 is
        // reported as missing.
        if (!pages || int(pages->size()) < check.answerPage)
          return "Configs/AnswerCfg has no page " + std::to_string(check.answerPage) + " for AnswerID " +
                 std::to_string(level->AnswerID);
        want = (*pages)[std::size_t(check.answerPage - 1)].GetLang(language);
      }
      return text->text() == want ? "" : Quote(check.object) + " reads " + Quote(text->text()) + ", not " + Quote(want);
    }
    case Kind::Slider: {
      engine::GameObject* go = Find(check.object);
      engine::Slider* slider = go ? go->GetComponent<engine::Slider>() : nullptr;
      if (!slider) return Quote(check.object) + " is not a slider on screen";
      // The tolerance absorbs float error and small drag differences: with 0.5 wanted, 0.504
      // passes and 0.51 does not.
      if (std::fabs(slider->value() - check.value) <= 0.005f) return "";
      return Quote(check.object) + " stands at " + std::to_string(slider->value()) + ", not " + std::to_string(check.value);
    }
    case Kind::Progress: {
      const Zarn::QNUserDataManager& progress = Zarn::QNUserDataManager::SP();
      std::string wrong;
      // Mismatches are gathered rather than returned at the first, so one message names every
      // field that differs. Flags print as numbers, for example "IsSound is 1, not 0".
      auto expect = [&](const char* field, auto have, auto want) {
        if (have != want) wrong += std::string(wrong.empty() ? "" : ", ") + field + " is " + std::to_string(have) + ", not " + std::to_string(want);
      };
      if (check.soundVolume) expect("SoundVolume", progress.SoundVolume(), *check.soundVolume);
      if (check.isSound) expect("IsSound", progress.IsSound(), *check.isSound);
      // The level's record is fetched only for the hint and answer flags, so a check of sound
      // alone works without a current level.
      if (check.isTip || check.isAnswer) {
        const Zarn::LevelVo* level = Zarn::LevelManager::SP().CurLevelVo();
        const auto data = level ? progress.GetLevelData(level->ID) : std::nullopt;
        // This return drops any sound mismatch gathered above and reports just the missing record.
        if (!data) return "the current level has no progress record";
        if (check.isTip) expect("IsTip", data->IsTip, *check.isTip);
        if (check.isAnswer) expect("IsAnswer", data->IsAnswer, *check.isAnswer);
      }
      return wrong.empty() ? "" : "the progress: " + wrong;
    }
  }
  // Every case above returns, so only a kind that the switch does not list gets here, and it
  // counts as a failure.
  return "unknown check";
}

}  // namespace quillon
