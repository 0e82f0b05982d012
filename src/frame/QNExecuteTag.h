#pragma once
// The game's tags of deferred work for ZRExecuteMgr.

namespace Zarn {

struct QNExecuteTag {
  // Writes the player's progress to the save file (the progress manager registers it).
  static constexpr int SaveUserData = 0;
  // Number of tags; the launch passes it to ZRExecuteMgr::Init.
  static constexpr int TagMaxNum = 1;
};

}  // namespace Zarn
