/*
 * Shows one row of the achievement table in a cell whose parts are found by child position. Awake
 * looks up the picture, the lock cover and the caption, and initCell fills them from the row and
 * the player's progress, so Awake has to come first; parts that were not found are skipped.
 */
#include "game/screens/GKCell.h"

#include "data/QNUserDataManager.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace Zarn {

void GKCell::Awake() {
  engine::Transform* t = transform();
  if (t->childCount() < 3) {
    engine::LogError("GKCell on '" + gameObject()->name() + "': needs three children (picture, lock cover, caption)");
    return;
  }
  img = t->GetChild(0)->gameObject()->GetComponent<engine::Image>();
  lockGo = t->GetChild(1)->gameObject();
  txt = t->GetChild(2)->gameObject()->GetComponent<engine::Text>();
}

void GKCell::initCell(int k) {
  const AchievementVoCfgMgr::Group& rows = AchievementVoCfgMgr::SP().AchievementVoLists();
  // An index outside the table leaves the cell as it was, with its former row and content.
  if (k < 0 || k >= int(rows.size())) return;
  m_row = k;
  const AchievementVo& row = *rows[std::size_t(k)];
  if (engine::Text* caption = txt.get()) caption->setText(row.Level);
  const bool gained = QNUserDataManager::SP().IsAchievement(row.ID);
  if (engine::Image* picture = img.get()) {
    // A locked cell gets a null sprite, so no picture from an earlier row stays under the cover.
    picture->setSprite(gained ? engine::Resources::Load<engine::Sprite>(row.Path) : nullptr);
  }
  if (engine::GameObject* cover = lockGo.get()) cover->SetActive(!gained);
}

void GKPage::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("cells", cells);
}

}  // namespace Zarn
