/*
 * Looks up a level's row, keeps a copy and hands the loading to the command, which reads that copy
 * back through CurLevelVo. The copy must therefore be in place before the command runs, and Init
 * must come before CreateLevel. A win is only recorded here; moving on takes a separate NextLevel
 * call.
 */
#include "game/level/LevelManager.h"

#include <string>

#include "data/QNUserDataManager.h"
#include "engine/core/Log.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"

namespace Zarn {

LevelManager::~LevelManager() {
  // The "LevelWin" callback captures this, so it must leave the bus before the manager is gone.
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
}

void LevelManager::Init(std::unique_ptr<LevelBaseCommand> command) {
  m_Command = command ? std::move(command) : std::make_unique<LevelBaseCommand>();
  ZREventManager::SP().AddEvent(
      QNEvent::LevelWin,
      [this](std::string_view tag, const ZREventArgs& args) { onLevelWin(tag, args); }, this);
}

void LevelManager::CreateLevel(const std::string& levelID) {
  const LevelVo* row = LevelVoCfgMgr::SP().GetConfig(levelID);
  if (!row) {
    engine::LogError("LevelManager.CreateLevel: level \"" + levelID +
                     "\" is not in Configs/LevelCfg; nothing loaded");
    return;
  }
  // Checked before the copy is made, so without a command the current level stays as it was.
  if (!m_Command) {
    engine::LogError("LevelManager.CreateLevel: the level manager was not initialised");
    return;
  }
  m_CurLevelVo = row->Clone();
  m_Command->CreateLevel();
}

void LevelManager::LoadLevel() {
  if (m_Command) m_Command->LoadLevel();
}

void LevelManager::NextLevel() {
  if (m_CurLevelVo && !m_CurLevelVo->NextID.empty()) {
    // A copy: CreateLevel replaces the record the id lives in.
    const std::string next = m_CurLevelVo->NextID;
    CreateLevel(next);
    return;
  }
  // Reached with an empty NextID and also when no level was ever created; without subscribers the
  // call does nothing.
  if (LevelOverAction.HasSubscribers()) LevelOverAction.Invoke();
}

void LevelManager::ResetLevel() {
  if (m_Command) m_Command->ResetLevel();
}

void LevelManager::BackLevelScene() { ZRDirector::SP().LoadScene(kStageSceneName); }

void LevelManager::onLevelWin(std::string_view, const ZREventArgs&) {
  if (!m_CurLevelVo) {
    engine::LogWarning("LevelManager: \"LevelWin\" without a current level; nothing recorded");
    return;
  }
  QNUserDataManager::SP().ChangeLevelDataType(m_CurLevelVo->ID);
}

void LevelManager::Reset() {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
  LevelOverAction.Clear();
  m_Command.reset();
  m_CurLevelVo.reset();
}

}  // namespace Zarn
