/*
 * Keeps the player's progress in memory and writes all of it to the save store when a change asks
 * for it. Init must run first: it names the save file, loads it or starts fresh, and registers the
 * handler through which askForSave reaches exeSaveUserData. Setters other than the sound volume's
 * change m_UserData and then ask for a save. Passing a level for the first time unlocks more by
 * the configured rule and queues their ids in m_LevelLockAnimates.
 */
#include "data/QNUserDataManager.h"

#include <algorithm>

#include "audio/ZRAudioManager.h"
#include "data/ZRSaveData.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZREventManager.h"
#include "frame/ZRExecuteMgr.h"
#include "game/config/QNConfig.h"
#include "game/config/QNEvent.h"

namespace Zarn {

void QNUserDataManager::Init(std::string_view dataName) {
  // The handler captures this object, so the object must live for as long as the tag can be
  // executed.
  ZRExecuteMgr::SP().RegisterHandler(QNExecuteTag::SaveUserData, [this] { exeSaveUserData(); });
  m_LevelLockAnimates.clear();
  m_CurLevelWinAnimate.clear();
  m_savesEnabled = true;
  m_DataName = dataName.empty() ? std::string(kDefaultDataName) : std::string(dataName);
  m_DataName += kExtension;

  ZRSaveData& store = ZRSaveData::SP();
  store.SetFolder(engine::Application::persistentDataPath());
  store.Init(engine::Application::identifier());

  UserData loaded;
  std::string reason;
  // The store hands over the text it read and the callback parses it into `loaded`, which is used
  // only when the result names the primary or backup file.
  const ZRLoadResult result = store.LoadData(m_DataName, [&](const std::string& text) {
    return UserDataFromJson(text, loaded, reason);
  });
  switch (result.source) {
    case ZRLoadSource::Primary:
    case ZRLoadSource::Backup:
      createUserData(std::move(loaded));
      break;
    case ZRLoadSource::Missing:
    case ZRLoadSource::Reset:
      firstInit();
      break;
    case ZRLoadSource::Failed:
      // The file may exist but could not even be looked at; writing now could replace a
      // good save. The run goes on with fresh progress kept in memory only.
      engine::LogError("QNUserDataManager: the save could not be read (" + store.LastError() +
                       "); this run's progress is kept in memory only");
      // This has to come before firstInit, which ends in a save; the other way round the fresh
      // progress would be written over the file.
      m_savesEnabled = false;
      firstInit();
      break;
  }
}

void QNUserDataManager::createUserData(UserData data) {
  m_UserData = std::move(data);
  if (ZRAudioManager* audio = ZRAudioManager::TrySP()) {
    // IsSound set means silence here: the volume passed on is then 0, whatever SoundVolume holds.
    const int volume = m_UserData.IsSound ? 0 : m_UserData.SoundVolume;
    audio->SetMusicVolume(volume);
    audio->SetSoundVolume(volume);
  }
}

void QNUserDataManager::firstInit() {
  m_UserData = UserData{};
  // Under the NextLevel rule just the first level starts unlocked. Under FixedNum the configured
  // number does, with a negative one taken as 0.
  std::size_t n = 1;
  if (QNConfig::SP().Type() == QNLevelAddType::FixedNum) {
    const int open = QNConfig::SP().OpenLevelNum();
    n = open > 0 ? std::size_t(open) : 0;
  }
  const auto& levels = LevelVoCfgMgr::SP().LevelVoLists();
  if (QNConfig::SP().Type() == QNLevelAddType::FixedNum && (n == 0 || n > levels.size()))
    engine::LogError("Resources/QNConfig.asset.json: /m_OpenLevelNum: " +
                     std::to_string(QNConfig::SP().OpenLevelNum()) + " levels cannot be opened from the " +
                     std::to_string(levels.size()) + " of Configs/LevelCfg");
  // The second bound stops at the end of the table, so 50 configured levels with 30 rows open 30,
  // after the error above.
  for (std::size_t i = 0; i < n && i < levels.size(); ++i)
    m_UserData.Levels[levels[i]->ID] = UserLevelData{levels[i]->ID, UserLevelData::kUnlocked};
  exeSaveUserData();
}

void QNUserDataManager::exeSaveUserData() {
  if (!m_savesEnabled) return;
  if (!ZRSaveData::SP().WriteData(m_DataName, UserDataToJson(m_UserData))) {
    // The store has logged why. The progress stays in memory; the next change saves again.
    engine::LogError("QNUserDataManager: progress not saved; it is kept and saved again on the next change");
    return;
  }
  // The listener hears only of saves that were really written, not of failed or disabled ones.
  if (m_savedListener) m_savedListener();
}

void QNUserDataManager::askForSave() { ZRExecuteMgr::SP().ExecuteHandler(QNExecuteTag::SaveUserData); }

// Returns a pointer into the stored map for changing a level in place, or null for a level that
// has not been opened.
UserLevelData* QNUserDataManager::find(std::string_view levelId) {
  auto it = m_UserData.Levels.find(std::string(levelId));
  return it == m_UserData.Levels.end() ? nullptr : &it->second;
}

// Zero or less also sets IsSound, the flag createUserData reads as silence. No save is asked for,
// so the value is written with the next change that does.
void QNUserDataManager::SoundVolume(int value) {
  m_UserData.SoundVolume = value;
  m_UserData.IsSound = value <= 0;
}

void QNUserDataManager::IsFrist(bool value) {
  // A one-way switch: once the flag is false, later calls neither change it nor save.
  if (!m_UserData.IsFirst) return;
  m_UserData.IsFirst = value;
  askForSave();
}

void QNUserDataManager::IsGuide(bool value) {
  // Works the other way from IsFrist: once true, the flag stays true and further calls save
  // nothing.
  if (m_UserData.IsGuide) return;
  m_UserData.IsGuide = value;
  askForSave();
}

void QNUserDataManager::IsGuide2(bool value) {
  if (m_UserData.IsGuide2) return;
  m_UserData.IsGuide2 = value;
  askForSave();
}

std::optional<UserLevelData> QNUserDataManager::GetLevelData(std::string_view levelId) const {
  auto it = m_UserData.Levels.find(std::string(levelId));
  if (it == m_UserData.Levels.end()) return std::nullopt;
  // The caller gets a copy, so changing it does not touch the stored progress.
  return it->second.Clone();
}

bool QNUserDataManager::isReplay(std::string_view levelId) const {
  auto it = m_UserData.isReplay.find(std::string(levelId));
  return it != m_UserData.isReplay.end() && it->second;
}

void QNUserDataManager::setIsReplay(std::string_view levelId, bool value) {
  m_UserData.isReplay[std::string(levelId)] = value;
  askForSave();
}

bool QNUserDataManager::IsAchievement(int id) const {
  return std::find(m_UserData.Achievements.begin(), m_UserData.Achievements.end(), id) !=
         m_UserData.Achievements.end();
}

void QNUserDataManager::SetAchievement(int id) {
  m_UserData.Achievements.push_back(id);
  askForSave();
}

int QNUserDataManager::getStarNum() const {
  // Achievement ids run from 118001 in list order, so an id names its row by position. Should
  // the row there be another one, the id's own row counts; an id recorded without any row (a
  // table that lost it, a hand-edited save) counts nothing.
  constexpr long long kFirstId = 118001;
  const AchievementVoCfgMgr& table = AchievementVoCfgMgr::SP();
  const auto& rows = table.AchievementVoLists();
  int stars = 0;
  for (int id : m_UserData.Achievements) {
    // For example, 118003 gives index 2, the third row. The wider type keeps the subtraction from
    // overflowing for very low ids.
    const long long index = (long long)id - kFirstId;
    const AchievementVo* row = nullptr;
    if (index >= 0 && index < (long long)rows.size()) row = rows[std::size_t(index)];
    if (!row || row->ID != id) row = table.GetConfig(id);
    if (row) stars += row->Start;
  }
  return stars;
}

void QNUserDataManager::ChangeLevelDataTip(std::string_view levelId) {
  UserLevelData* level = find(levelId);
  if (!level) return;
  level->IsTip = true;
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(QNEvent::QNUI_GameUI_UpdateTipBtn);
  askForSave();
}

void QNUserDataManager::ChangeLevelDataAnswer(std::string_view levelId) {
  UserLevelData* level = find(levelId);
  if (!level) return;
  level->IsAnswer = true;
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(QNEvent::QNUI_GameUI_UpdateTipBtn);
  askForSave();
}

void QNUserDataManager::ChangeLevelDataType(std::string_view levelId) {
  UserLevelData* level = find(levelId);
  // Only an unlocked level can be passed, so replaying a passed one unlocks nothing more and
  // causes no second win animation.
  if (!level || level->Type != UserLevelData::kUnlocked) return;
  level->Type = UserLevelData::kPassed;
  const std::string id(levelId);
  addLevelData(id);
  m_CurLevelWinAnimate = id;
  // A level that has been passed no longer needs its own unlock animation, so its id leaves the
  // queue.
  std::erase(m_LevelLockAnimates, id);
  askForSave();
}

void QNUserDataManager::addLevelData(const std::string& levelId) {
  switch (QNConfig::SP().Type()) {
    case QNLevelAddType::NextLevel: addNextLevel(levelId); break;
    case QNLevelAddType::FixedNum: addFixedNum(); break;
  }
}

void QNUserDataManager::addNextLevel(const std::string& levelId) {
  const LevelVo* row = LevelVoCfgMgr::SP().GetConfig(levelId);
  if (!row || row->NextID.empty()) return;
  // A next level that is already in the map keeps its state; assigning would set a passed one back
  // to unlocked.
  if (m_UserData.Levels.contains(row->NextID)) return;
  m_UserData.Levels[row->NextID] = UserLevelData{row->NextID, UserLevelData::kUnlocked};
  m_LevelLockAnimates.push_back(row->NextID);
}

void QNUserDataManager::addFixedNum() {
  const auto& levels = LevelVoCfgMgr::SP().LevelVoLists();
  if (m_UserData.Levels.size() >= levels.size()) return;
  // Opens the first level in table order that is not open yet, one per pass, so the number of open
  // levels awaiting play stays the same until the table runs out.
  for (const LevelVo* row : levels) {
    if (m_UserData.Levels.contains(row->ID)) continue;
    m_UserData.Levels[row->ID] = UserLevelData{row->ID, UserLevelData::kUnlocked};
    m_LevelLockAnimates.push_back(row->ID);
    return;
  }
}

}  // namespace Zarn
