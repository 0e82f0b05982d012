#pragma once
// Autoplay: plays the game headless from a fresh start up to a level, as a player reaches it,
// by the scripted walkthroughs, and checks that the level's win landed in the save file.
//
// The run: a fresh data folder (a new temporary one unless a folder is named), the launch as
// on a first run (the launch opens "Level0"), then
//   1. "Level0": walkthroughs/Level0.json, played from the first frame Level0 is active; it
//      ends by starting the first level from the level select.
//   2. For each level in Order up to the target: when its scene (Path) becomes active, its
//      walkthrough walkthroughs/<id>.json plays with "frame" and "t" counted from there
//      (frame 1 is the first frame that starts with the scene active). The level is won when
//      "LevelWin" was sent for it, then the win panel was shown ("ZRUIShow" with 3), then
//      "GameOver" (the win action's last step). Before the target, the driver then taps the
//      win panel's "WinNextBtn" to move on.
//   3. At the target's win: a few frames for the deferred save, then the save file is read
//      from disk (decrypted with the application's key, parsed as the progress does) and must
//      record the level as passed (Type 2) and its NextID, if any, as unlocked (Type >= 1).
// With a golden folder, the state at the end of each walkthrough on the way (the first
// level's scene opening for Level0, "GameOver" of the win for a level) is compared with
// <golden>/<id>.golden (app/GoldenState.h), or written there when recording.
// Anything else fails with one line naming the level: an event of a walkthrough that could
// not be carried out, the lose panel, a scene replaced before the win, no win within the
// timeout (game seconds after the walkthrough ended), the frame budget used up, a wrong save.
//
// With a help walkthrough (app/HelpScript.h) the target is the script's level, and at that
// level the script's phases play instead of the level's walkthrough; each check that does not
// hold fails the run with one line naming the phase and the check. A phase that restarts the
// game ends this process's run and plays on in a new process of the runner on the same save
// (AutoplayOptions::restartArgs carries the options that the new process needs as well).
#include <string>
#include <vector>

namespace quillon {

struct AutoplayOptions {
  static constexpr int kDefaultMaxFrames = 60 * 60 * 10;  // ten minutes of game time
  static constexpr double kDefaultTimeoutSeconds = 15.0;

  std::string level;         // the target level id
  std::string content;       // content root
  std::string walkthroughs;  // folder of <id>.json; empty: <content>/walkthroughs
  std::string dataDir;       // empty: a new temporary folder, removed afterwards
  int maxFrames = kDefaultMaxFrames;
  double timeoutSeconds = kDefaultTimeoutSeconds;
  std::string golden;                    // folder of <id>.golden; empty: no comparison
  bool recordGolden = false;             // write the golden files instead of comparing
  std::string help;                      // a help walkthrough file; empty: the level's own walkthrough
  int helpPhase = 0;                     // > 0: a restarted run, which opens the level and plays on from here
  std::string self;                      // this executable, started again for a phase that restarts the game
  std::vector<std::string> restartArgs;  // extra arguments for it (--ads, --lang, ...)
};

struct AutoplayResult {
  int exitCode = 1;  // 0 passed, 1 failed, 2 bad request (unknown level, missing walkthrough)
  std::string line;  // the summary, or what went wrong and where; empty when a restarted
                     // process has printed its own
};

// The caller has installed the engine packages and the game; this boots, runs and shuts the
// engine down, and leaves the persistent-data override pointing at the folder it used.
AutoplayResult RunAutoplay(const AutoplayOptions& options);

}  // namespace quillon
