/*
 * Builds a level select from the level table and starts a level on the second tap. Start sorts the
 * rows once into m_Lists, then makes one item per row from the template and gives it its number,
 * lock state and tap handler. Taps come back through that handler to onSelectLevel, which keeps at
 * most one item selected in m_SelectedItem.
 */
#include "game/screens/StageScene.h"

#include <algorithm>

#include "data/QNUserDataManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "frame/ZRDirector.h"
#include "game/level/LevelManager.h"
#include "game/screens/AchievementCard.h"
#include "sdk/QNADSManager.h"

namespace Zarn {

namespace {

constexpr const char* kHomeScene = "Welcome";

// A level without a progress record counts as locked (0); otherwise the record's Type is the lock
// state.
std::int32_t LockStateOf(const std::string& levelID) {
  std::optional<UserLevelData> data = QNUserDataManager::SP().GetLevelData(levelID);
  return data ? data->Type : 0;
}

}  // namespace

void StageScene::Start() {
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  AchievementCard::EnsureLayout();
  if (!m_Lists) buildLists();
  if (!m_Box) {
    engine::LogError("StageScene on '" + gameObject()->name() + "': m_Box is not set, no level items are made");
    return;
  }
  // The number shown is the place in the sorted list, not the level's ID: the row at index 0
  // becomes 1.
  for (std::size_t i = 0; i < m_Lists->size(); ++i) createItem((*m_Lists)[i], int(i) + 1);
}

void StageScene::buildLists() {
  std::vector<LevelVo> rows;
  // Sorting works on clones, so the table itself keeps its order.
  for (const auto& [id, row] : LevelVoCfgMgr::SP().ItemTable()) rows.push_back(row.Clone());
  // Stable, so that rows of equal Order keep the table's order from one run to the next.
  std::stable_sort(rows.begin(), rows.end(), [](const LevelVo& a, const LevelVo& b) { return a.Order < b.Order; });
  // A function-local static is initialised once, so the reset is registered a single time however
  // often the lists are rebuilt.
  static const bool reset = engine::RegisterReset("Zarn::StageScene lists", engine::ResetStage::Game, &ResetLists);
  (void)reset;
  m_Lists = std::move(rows);
}

void StageScene::createItem(const LevelVo& level, int levelNum) {
  std::shared_ptr<engine::Template> tmpl = m_ItemTemplate.get();
  if (!tmpl) {
    engine::LogError("StageScene: no item template '" + m_ItemTemplate.path() + "'");
    return;
  }
  engine::GameObject* go = engine::Instantiate(*tmpl, m_Box.get(), false);
  if (!go) return;  // Instantiate logged the template's fault
  StageItem* item = go->GetComponent<StageItem>();
  if (!item) {
    engine::LogError("StageScene: the item template '" + m_ItemTemplate.path() + "' carries no StageItem");
    // Without a StageItem the copy could be neither numbered nor tapped, so it is removed from the
    // box.
    engine::Destroy(go);
    return;
  }
  go->setName(kItemNamePrefix + level.ID);
  item->InitData(level.ID, levelNum, LockStateOf(level.ID));
  // The items live in this scene with the screen, but a handle keeps a late tap harmless.
  engine::Ref<StageScene> self(this);
  item->OnSelectedHanld = [self](StageItem& tapped) {
    if (StageScene* scene = self.get()) scene->onSelectLevel(tapped);
  };
}

void StageScene::onClickHome() { ZRDirector::SP().LoadScene(kHomeScene); }

// Tapping A, then B, then B again selects A, moves the selection to B, and creates B's level. The
// old item is deselected before m_SelectedItem is overwritten, since that is the only handle to it
// here.
void StageScene::onSelectLevel(StageItem& item) {
  if (StageItem* selected = m_SelectedItem.get()) {
    if (selected == &item) {
      LevelManager::SP().CreateLevel(item.LevelID());
      return;
    }
    selected->SelectType(0);
  }
  m_SelectedItem = &item;
  item.SelectType(1);
}

void StageScene::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_ItemTemplate", m_ItemTemplate);
  v.Field("m_Box", m_Box);
}

}  // namespace Zarn
