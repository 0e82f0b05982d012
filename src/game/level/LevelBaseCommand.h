#pragma once
// How the level manager loads a level. The default command loads the level's own scene
// directly; the transition command shows a transition scene first, which calls
// LevelManager::LoadLevel when it is done so that the level's scene follows.
#include <string>

namespace Zarn {

class LevelBaseCommand {
public:
  virtual ~LevelBaseCommand() = default;

  // A level was chosen (CreateLevel or NextLevel): the default loads its scene.
  virtual void CreateLevel();
  // A transition scene is done: the default does nothing.
  virtual void LoadLevel();
  // The current level is played again: reloads its scene directly.
  virtual void ResetLevel();

protected:
  // Loads the current level's scene through the director and reports the level's start to
  // analytics with the mission id "关卡" + level id.
  void createLevel();
};

class LevelTransitionSceneCommand : public LevelBaseCommand {
public:
  explicit LevelTransitionSceneCommand(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

  // Loads the transition scene.
  void CreateLevel() override;
  // Loads the level's scene (the transition scene asks for it when it is done).
  void LoadLevel() override;

  const std::string& SceneName() const { return m_SceneName; }

private:
  std::string m_SceneName;
};

}  // namespace Zarn
