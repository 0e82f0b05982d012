#pragma once
// Tours: headless walks through the game's screens that check what the player would see. A
// tour file lists steps; each step waits for its trigger, plays its input, lets the game run
// on a moment and then checks the screen and the save:
//
//   {"comment": "...", "steps": [
//     {"scene": "Level0", "play": "Level0"},
//     {"event": "KDAchievement", "events": [{"t": 0.8, "type": "tap", "object": "AchievementCardImg"}]},
//     {"scene": "AchievementScene", "wait": 1.0,
//      "expect": {"active": ["Achievement_118001/Pic"], "inactive": ["Achievement_118003/Pic"],
//                 "toggle": {"SoundToggle": true}, "music": 0,
//                 "save": {"IsSound": true, "SoundVolume": 0, "Achievements": [118001]}}}]}
//
// Triggers: "scene" (the step starts in the first frame that scene is active), "event" (a bus
// event of that tag, sent since the step before began), or neither (at once); either must
// come within "timeout" game seconds (default 15). Input: "play" names a walkthrough
// (<content>/walkthroughs/<name>.json), "events" is an inline script (InputScript.h); times
// count from the trigger. After the input is done the game runs "wait" more seconds (default
// 0.5), then the checks run:
//   "scene"     the active scene's name
//   "active"    objects shown (active in the hierarchy); "inactive" objects hidden. An object is
//               named as "Name" or "Name/child/path" and searched in every loaded scene, hidden
//               objects included; a name that finds nothing fails either check
//   "absent"    objects that are hidden or do not exist at all (a destroyed panel)
//   "toggle"    ZRButtonToggle states (true: the "disabled" state, which is sound off)
//   "music"     the audio manager's music volume
//   "save"      members of the save file on disk (decrypted as the game reads it): IsSound,
//               SoundVolume, IsFirst as given; Achievements must hold every id listed
// A step may also name a "screenshot" file: the screen at check time is saved there as a PNG
// (the tours that CI plays leave it out).
// A tour passes when every step passed. It starts from the data folder given (kept, so a
// second tour can check what the first one left: a restart) or from a new temporary folder.
#include <string>

namespace quillon {

struct TourOptions {
  std::string file;     // the tour
  std::string content;  // content root
  std::string dataDir;  // empty: a new temporary folder, removed afterwards
  int maxFrames = 60 * 60 * 10;
};

struct TourResult {
  int exitCode = 1;  // 0 passed, 1 failed, 2 bad tour file
  std::string line;
};

TourResult RunTour(const TourOptions& options);

}  // namespace quillon
