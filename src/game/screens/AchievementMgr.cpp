#include "game/screens/AchievementMgr.h"

#include "data/QNUserDataManager.h"
#include "engine/core/Log.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"

namespace Zarn {

void AchievementMgr::Init() {
  ZREventManager::SP().AddEvent(
      QNEvent::Achievement, [this](std::string_view tag, const ZREventArgs& args) { onAchievement(tag, args); }, this);
}

void AchievementMgr::onAchievement(std::string_view /*tag*/, const ZREventArgs& args) {
  if (args.empty()) {
    engine::LogWarning("AchievementMgr: \"Achievement\" without an id ignored");
    return;
  }
  const int id = args[0].As<int>(0);
  QNUserDataManager& progress = QNUserDataManager::SP();
  if (progress.IsAchievement(id)) return;
  progress.SetAchievement(id);
  // SetAchievement asked for the end-of-frame save; this one makes it certain before the card
  // shows the achievement. The deferred save that follows writes the same record again.
  progress.exeSaveUserData();
  const AchievementVo* row = AchievementVoCfgMgr::SP().GetConfig(id);
  if (!row) engine::LogWarning("AchievementMgr: achievement " + std::to_string(id) + " has no row in Configs/AchievementCfg");
  m_CurAchievementVo = row ? std::optional<AchievementVo>(*row) : std::nullopt;
}

std::optional<AchievementVo> AchievementMgr::GetAchievementVo() {
  std::optional<AchievementVo> out = std::move(m_CurAchievementVo);
  m_CurAchievementVo.reset();
  return out;
}

}  // namespace Zarn
