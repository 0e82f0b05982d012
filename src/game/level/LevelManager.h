#pragma once
// The level manager: keeps a copy of the current level's row, loads levels through a
// replaceable command, records a win when "LevelWin" is sent and leads on to the next level.
//
// The launch calls Init once with the default command and subscribes one LevelOverAction
// callback; the level selects call CreateLevel, the win and lose panels NextLevel, ResetLevel
// and BackLevelScene.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/LevelVoCfgMgr.h"
#include "frame/ZRDirectorMulticast.h"
#include "frame/ZRSingleton.h"
#include "frame/ZRValue.h"
#include "game/level/LevelBaseCommand.h"

namespace Zarn {

class LevelManager : public ZRSingleton<LevelManager> {
public:
  using LevelOverHandle = ZRDirectorMulticast::Handler;
  static constexpr std::string_view kStageSceneName = "StageScene";

  // Raised by NextLevel after the last level (only when somebody subscribed):
  // `LevelManager::SP().LevelOverAction.Add(fn)` answers the id that Remove takes.
  ZRDirectorMulticast LevelOverAction;

  // Keeps the command (the default command when null) and listens for "LevelWin".
  void Init(std::unique_ptr<LevelBaseCommand> command);
  // Makes the table's row the current level and asks the command to load it. An id that is
  // not in the level table logs an error and changes nothing.
  void CreateLevel(const std::string& levelID);
  void LoadLevel();
  // The next level by NextID, or LevelOverAction after the last level.
  void NextLevel();
  void ResetLevel();
  // Loads the level-select scene.
  void BackLevelScene();

  // The current level's copy; null until the first CreateLevel.
  const LevelVo* CurLevelVo() const { return m_CurLevelVo ? &*m_CurLevelVo : nullptr; }
  LevelBaseCommand* Command() const { return m_Command.get(); }

  // Back to the state before Init: no command, no current level, no subscribers, no bus
  // registration. Tests only.
  void Reset();

  ~LevelManager();

private:
  friend class ZRSingleton<LevelManager>;
  LevelManager() = default;

  void onLevelWin(std::string_view tag, const ZREventArgs& args);

  std::unique_ptr<LevelBaseCommand> m_Command;
  std::optional<LevelVo> m_CurLevelVo;
};

}  // namespace Zarn
