/*
 * Turns the manager's current level into a scene load followed by an analytics start. The base
 * command does this on create and on reset. The transition command loads its own scene on create
 * and leaves the level to LoadLevel, but its inherited reset skips the transition.
 */
#include "game/level/LevelBaseCommand.h"

#include <string>

#include "engine/core/Log.h"
#include "frame/ZRDirector.h"
#include "game/level/LevelManager.h"
#include "sdk/QNAnalysis.h"

namespace Zarn {

namespace {
const char* const kMissionPrefix = "关卡";
}

void LevelBaseCommand::CreateLevel() { createLevel(); }

void LevelBaseCommand::LoadLevel() {}

void LevelBaseCommand::ResetLevel() { createLevel(); }

void LevelBaseCommand::createLevel() {
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  if (!level) {
    engine::LogError("LevelBaseCommand: no current level to load");
    return;
  }
  // Copies, because loading a scene may run code that creates another level.
  const std::string path = level->Path;
  // A level id of "3" gives the mission "关卡3".
  const std::string mission = kMissionPrefix + level->ID;
  ZRDirector::SP().LoadScene(path);
  QNAnalysis::onBegin(mission);
}

void LevelTransitionSceneCommand::CreateLevel() { ZRDirector::SP().LoadScene(m_SceneName); }

void LevelTransitionSceneCommand::LoadLevel() { createLevel(); }

}  // namespace Zarn
