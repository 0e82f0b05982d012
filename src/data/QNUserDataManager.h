#pragma once
// The player's progress: sound setting, first-run and guide flags, unlocked and passed
// levels, hint and answer unlocks, achievements and replay flags.
//
// One UserData lives in memory and is the single source of truth for the run. It is loaded at
// launch from the encrypted save "UserData.zarn" in the persistent-data folder, or created on
// the first run (and saved at once). Every change asks the deferred executor for a save, so
// all changes of one frame are written once, at the end of that frame.
//
// Saving never ends the game: a failed write is logged, the progress stays in memory and the
// next request writes it again. A save that cannot be read back is handled by the store (the
// backup is used, or the file is moved aside) and the game starts as on a first run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UserData.h"
#include "frame/ZRSingleton.h"

namespace Zarn {

class QNUserDataManager : public ZRSingleton<QNUserDataManager> {
public:
  static constexpr std::string_view kDefaultDataName = "UserData";
  static constexpr std::string_view kExtension = ".zarn";

  // Loads or creates the progress; the launch passes no name ("UserData.zarn").
  void Init(std::string_view dataName = {});

  int SoundVolume() const { return m_UserData.SoundVolume; }
  // Also sets IsSound = (value <= 0). Callers ask for the save.
  void SoundVolume(int value);
  bool IsSound() const { return m_UserData.IsSound; }
  void IsSound(bool value) { m_UserData.IsSound = value; }
  bool IsFrist() const { return m_UserData.IsFirst; }
  // Only while the flag is still true.
  void IsFrist(bool value);
  bool IsGuide() const { return m_UserData.IsGuide; }
  void IsGuide(bool value);  // ignored once true
  bool IsGuide2() const { return m_UserData.IsGuide2; }
  void IsGuide2(bool value);  // ignored once true

  const std::vector<std::string>& LevelLockAnimates() const { return m_LevelLockAnimates; }
  const std::string& CurLevelWinAnimate() const { return m_CurLevelWinAnimate; }
  void ClearCurLevelWinAnimate() { m_CurLevelWinAnimate.clear(); }

  // A copy of the level's entry; none when the level is locked.
  std::optional<UserLevelData> GetLevelData(std::string_view levelId) const;
  bool isReplay(std::string_view levelId) const;
  void setIsReplay(std::string_view levelId, bool value);
  bool IsAchievement(int id) const;
  void SetAchievement(int id);
  // Stars of the earned achievements; an id without a row in the table counts nothing.
  int getStarNum() const;

  void ChangeLevelDataTip(std::string_view levelId);
  void ChangeLevelDataAnswer(std::string_view levelId);
  // Records the level's first win and unlocks the next level(s) by the configured rule.
  void ChangeLevelDataType(std::string_view levelId);

  // The executor's save handler: writes the whole record now.
  void exeSaveUserData();
  // Called after each save that reached the disk (the reward ledger marks its grants done).
  void SetSavedListener(std::function<void()> listener) { m_savedListener = std::move(listener); }

  // Forgets the loaded progress (nothing is written): the state before Init.
  void Reset() { *this = QNUserDataManager(); }

  const UserData& Data() const { return m_UserData; }
  const std::string& DataName() const { return m_DataName; }
  // False while this run's progress is kept in memory only (the save could not be read).
  bool SavesEnabled() const { return m_savesEnabled; }

private:
  friend class ZRSingleton<QNUserDataManager>;
  QNUserDataManager() = default;

  void createUserData(UserData data);
  void firstInit();
  void addLevelData(const std::string& levelId);
  void addNextLevel(const std::string& levelId);
  void addFixedNum();
  void askForSave();
  UserLevelData* find(std::string_view levelId);

  std::string m_DataName;
  UserData m_UserData;
  std::vector<std::string> m_LevelLockAnimates;
  std::string m_CurLevelWinAnimate;
  bool m_savesEnabled = true;
  std::function<void()> m_savedListener;
};

}  // namespace Zarn
