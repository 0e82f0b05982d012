#pragma once
// The player's saved record and its per-level entries.
//
// The save's plain text is one JSON object with the members "IsFirst", "IsGuide", "IsGuide2",
// "SoundVolume", "IsSound", "Levels", "Achievements", "isReplay", written in that order.
// Reading is strict about types (a member of the wrong type refuses the whole text, so the
// store can fall back to the backup) and lenient about absence (a missing member keeps its
// default).
#include <map>
#include <string>
#include <vector>

namespace Zarn {

// One level the player has reached. No entry: locked.
struct UserLevelData {
  static constexpr int kUnlocked = 1;
  static constexpr int kPassed = 2;

  std::string ID;
  int Type = kUnlocked;  // 1 unlocked and not yet passed, 2 passed
  bool IsTip = false;
  bool IsAnswer = false;

  UserLevelData Clone() const { return *this; }
  friend bool operator==(const UserLevelData&, const UserLevelData&) = default;
};

struct UserData {
  bool IsFirst = true;    // until the first start-up sent the player into the first level
  bool IsGuide = false;   // the guide panel has been shown
  bool IsGuide2 = false;  // the second guide step has been shown
  int SoundVolume = 60;   // percent
  bool IsSound = false;   // true when sound is switched off
  std::map<std::string, UserLevelData> Levels;
  std::vector<int> Achievements;  // earned ids, in the order earned
  std::map<std::string, bool> isReplay;

  friend bool operator==(const UserData&, const UserData&) = default;
};

// The save's JSON text.
std::string UserDataToJson(const UserData& data);
// Parses a save's text; false (with `error` saying where) when it is not a valid record.
// Nesting is capped before anything is built.
bool UserDataFromJson(const std::string& text, UserData& out, std::string& error);

}  // namespace Zarn
