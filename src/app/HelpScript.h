#pragma once
// Help walkthroughs: scripts that play a level's help, settings and lose paths headless and
// check what a player would see on the way, for CI (content/walkthroughs/help/*.json).
//
// File: {"comment": "...", "level": "s1", "phases": [phase, ...]}. The run travels to the
// level as --autoplay does (intro and earlier levels by their walkthroughs, fresh save), then
// plays the phases in order. A phase:
//   "events"      timed input, exactly the walkthrough format (backend/headless/InputScript.h);
//                 "t" and "frame" count from the phase's start
//   "checks"      [{"t": s, <one check>}], each looked at in the first frame whose phase
//                 clock has reached s:
//                   "shown": NAME         an active object of that name is on screen
//                   "hidden": NAME        no active object of that name
//                   "text": NAME with "tip": true (the level's hint in the run's language),
//                           "answerPage": n (page n's caption, 1-based) or "equals": TEXT
//                   "slider": NAME, "value": v    the slider's value (within 0.005)
//                   "progress": {"IsTip": b, "IsAnswer": b, "SoundVolume": n, "IsSound": b}
//                                         the current level's record and the settings
//   "walkthrough" true: after the events, the level's own walkthrough plays, and the phase
//                 ends with the level won (win panel, "GameOver", the win in the save)
//   "lose"        true: the lose panel is expected in this phase (else it fails the run)
//   "restart"     true: the game is first ended and started again as a new process on the
//                 same save; it then opens the level as the level select would
// The phase ends when its events are done and every check has been looked at.
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/InputScript.h"

namespace quillon {

struct HelpCheck {
  enum class Kind { Shown,
                    Hidden,
                    Text,
                    Slider,
                    Progress };
  double t = 0.0;
  std::string path;  // JSON pointer, for messages
  Kind kind = Kind::Shown;
  std::string object;
  // Text
  bool tip = false;
  int answerPage = 0;
  std::optional<std::string> equals;
  // Slider
  float value = 0.f;
  // Progress
  std::optional<bool> isTip, isAnswer, isSound;
  std::optional<int> soundVolume;
};

struct HelpPhase {
  engine::InputScript events;
  std::vector<HelpCheck> checks;
  bool walkthrough = false;
  bool lose = false;
  bool restart = false;
};

struct HelpScript {
  std::string file;
  std::string level;
  std::vector<HelpPhase> phases;

  // On failure answers nothing and puts one line naming the file and JSON path in `error`.
  static std::optional<HelpScript> Load(const std::string& file, std::string& error);
};

// Looks at one check in the running game: "" when it holds, else what the player would see
// instead.
std::string EvaluateHelpCheck(const HelpCheck& check);

}  // namespace quillon
