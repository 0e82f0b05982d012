/*
 * Fills a grid with achievement cells in one pass over the table, padding with blanks whenever the
 * level changes. Start tracks the current run of equal levels and calls add for both kinds of
 * cell; add parents each copy to this object and records it in sons. Since only neighbouring rows
 * are compared, the rows of one level must stand together in the table to share a run.
 */
#include "game/screens/GKrefreshPanel.h"

#include "data/QNUserDataManager.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"

namespace Zarn {

engine::GameObject* GKrefreshPanel::add(const char* templatePath) {
  std::shared_ptr<engine::Template> tmpl = engine::Resources::Load<engine::Template>(templatePath);
  if (!tmpl) {
    engine::LogError(std::string("GKrefreshPanel: no template \"") + templatePath + "\"");
    return nullptr;
  }
  engine::GameObject* cell = engine::Instantiate(*tmpl, transform(), false);
  if (cell) sons.emplace_back(cell);
  return cell;
}

void GKrefreshPanel::Start() {
  // "s1" is a key no row has (rows name their level by number), so the first row begins a run.
  std::string level = "s1";
  int count = 0;
  const QNUserDataManager& progress = QNUserDataManager::SP();
  for (const AchievementVo* row : AchievementVoCfgMgr::SP().AchievementVoLists()) {
    if (row->Level == level) {
      ++count;
    } else {
      level = row->Level;
      // A run of 4 leaves 4 % 3 = 1 cell in its last row, so 2 blanks follow; a run of 3 or 6
      // needs none. The count of 0 before the first row adds none either.
      if (count % 3 != 0)
        for (int i = 0; i < 3 - count % 3; ++i) add(kBlankTemplate);
      count = 1;
    }
    engine::GameObject* cell = add(kCellTemplate);
    // A missing cell would shift those after it out of their columns, so the fill stops here.
    if (!cell) return;
    cell->setName("Achievement_" + std::to_string(row->ID));
    if (engine::Image* img = cell->GetComponent<engine::Image>())
      img->setSprite(engine::Resources::Load<engine::Sprite>(row->Path));
    if (progress.IsAchievement(row->ID) && cell->transform()->childCount() > 0)
      cell->transform()->GetChild(0)->gameObject()->SetActive(false);
  }
}

void GKrefreshPanel::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("kuang2", kuang2);
}

}  // namespace Zarn
