/*
 * Refreshes a level's plate from the achievement table and the player's progress, reusing the
 * authored cells instead of creating new ones.
 */
#include "game/screens/LevelInfoBox.h"

#include "data/QNUserDataManager.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Zarn {

void LevelInfoBox::UpdateAchievement(std::string_view level) {
  const AchievementVoCfgMgr::Group* group = AchievementVoCfgMgr::SP().GetGroup(level);
  // A level without a group counts as zero rows, which hides every cell and keeps the null group
  // from being read below. Rows beyond the number of cells are not shown: 3 rows on 2 cells show
  // the first 2.
  const std::size_t rows = group ? group->size() : 0;
  for (std::size_t k = 0; k < m_AchievementItems.size(); ++k) {
    AchievementItem* item = m_AchievementItems[k].get();
    if (!item) continue;
    const bool used = k < rows;
    if (item->gameObject()->activeSelf() != used) item->gameObject()->SetActive(used);
    if (!used) continue;
    const AchievementVo& row = *(*group)[k];
    item->SetAchievementImage(QNUserDataManager::SP().IsAchievement(row.ID) ? row.Path : std::string());
  }
}

void LevelInfoBox::UpdatePass(bool passed) {
  if (engine::GameObject* pass = m_Pass.get(); pass && pass->activeSelf() != passed) pass->SetActive(passed);
}

void LevelInfoBox::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_AchievementItems", m_AchievementItems);
  v.Field("m_Pass", m_Pass);
}

}  // namespace Zarn
