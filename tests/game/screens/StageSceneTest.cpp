// The level select on a small level table whose rows are out of Order: numbering, lock
// drawing (number colour, lock object; won levels drawn as open ones), the two-tap start, and the way home and back.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScreensFixture.h"
#include "data/QNUserDataManager.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "frame/ZRDirector.h"
#include "game/screens/NumStageItem.h"
#include "game/screens/QNLevelSelectChoice.h"
#include "game/screens/StageScene.h"

namespace screenstest {
namespace {

using Zarn::NumStageItem;
using Zarn::QNUserDataManager;
using Zarn::StageScene;

// By Order: lv_b, lv_d, lv_e, lv_a, lv_c.
const std::vector<std::string> kSorted = {"lv_b", "lv_d", "lv_e", "lv_a", "lv_c"};

class StageSceneTest : public ScreensTest {
protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Zarn::QNLevelSelectChoice::SetStyleOverride("list");
    BootGame("Welcome");
    // The fixture's table replaces the game's, and the progress starts over on it: a first
    // run opens the first level by Order.
    std::ifstream in(std::string(QUILLON_TEST_DATA) + "/screens/LevelCfg.json");
    std::stringstream text;
    text << in.rdbuf();
    m_table = text.str();
    Zarn::LevelVoCfgMgr::SP().Reset();
    ASSERT_TRUE(Zarn::LevelVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/LevelCfg", m_table)));
    for (const auto& entry : std::filesystem::directory_iterator(engine::Application::persistentDataPath()))
      std::filesystem::remove_all(entry.path());
    QNUserDataManager::SP().Init();
  }

  void OpenStageScene() {
    Zarn::ZRDirector::SP().LoadScene("StageScene");
    Frames(2);
    ASSERT_EQ(ActiveScene(), "StageScene");
    scene = engine::GameObject::Find("ListSelect")->GetComponent<StageScene>();
    ASSERT_NE(scene, nullptr);
  }

  // The items in the box, in sibling (display) order.
  std::vector<NumStageItem*> Items() const {
    std::vector<NumStageItem*> items;
    engine::Transform* box = engine::GameObject::Find("StageBox")->transform();
    for (int i = 0; i < box->childCount(); ++i)
      items.push_back(box->GetChild(i)->gameObject()->GetComponent<NumStageItem>());
    return items;
  }

  static glm::vec4 NumColor(const NumStageItem* item) { return item->m_NumTxt->color(); }
  static bool Highlighted(const NumStageItem* item) { return item->m_SelectedImg->enabled(); }
  // "lock" while the lock object shows, else "".
  static std::string Badges(const NumStageItem* item) {
    return item->m_LockImg && item->m_LockImg->activeSelf() ? "lock" : "";
  }
  // The names of the item's shown children, in order: what the player sees of it.
  static std::vector<std::string> ShownParts(const NumStageItem* item) {
    std::vector<std::string> names;
    engine::Transform* t = item->gameObject()->transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->activeSelf()) names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
  }

  std::string m_table;
  StageScene* scene = nullptr;
};

TEST_F(StageSceneTest, ItemsFollowOrderAreNumberedByPositionAndOnlyTheFirstIsOpen) {
  OpenStageScene();
  std::vector<NumStageItem*> items = Items();
  ASSERT_EQ(items.size(), kSorted.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(kSorted[i]);
    ASSERT_NE(items[i], nullptr);
    EXPECT_EQ(items[i]->gameObject()->name(), "StageItem_" + kSorted[i]);
    EXPECT_EQ(items[i]->LevelID(), kSorted[i]);
    EXPECT_EQ(items[i]->m_NumTxt->text(), std::to_string(i + 1));
    EXPECT_EQ(items[i]->LockType(), i == 0 ? 1 : 0);
    EXPECT_EQ(NumColor(items[i]), i == 0 ? items[i]->m_NormaledColor : items[i]->m_DisableColor);
    EXPECT_FALSE(Highlighted(items[i]));
    EXPECT_EQ(Badges(items[i]), i == 0 ? "" : "lock");
  }
  EXPECT_NE(items[0]->m_NormaledColor, items[0]->m_DisableColor);  // the content tells them apart

  // Locked items ignore taps, however often.
  Tap({"StageItem_lv_d", "StageItem_lv_d", "StageItem_lv_c"});
  EXPECT_EQ(scene->SelectedItem(), nullptr);
  EXPECT_EQ(items[1]->SelectType(), 0);
  EXPECT_TRUE(m_started.empty());

  // Opened later, an item answers: lock drawing follows the new state.
  items[1]->LockType(1);
  EXPECT_EQ(NumColor(items[1]), items[1]->m_NormaledColor);
  EXPECT_EQ(Badges(items[1]), "");
  Tap({"StageItem_lv_d"});
  EXPECT_EQ(scene->SelectedItem(), items[1]);
}

TEST_F(StageSceneTest, FirstTapSelectsAnotherMovesTheSelectionSecondTapStarts) {
  // Win the first four levels: position 3 (lv_e) is won, position 5 (lv_c) open.
  for (std::size_t i = 0; i < 4; ++i) QNUserDataManager::SP().ChangeLevelDataType(kSorted[i]);
  OpenStageScene();
  std::vector<NumStageItem*> items = Items();
  ASSERT_EQ(items.size(), 5u);
  NumStageItem* third = items[2];
  NumStageItem* fifth = items[4];
  ASSERT_EQ(third->LockType(), 2);
  ASSERT_EQ(fifth->LockType(), 1);
  EXPECT_EQ(NumColor(third), third->m_NormaledColor);  // a won level's number looks like an open one's
  EXPECT_EQ(ShownParts(third), ShownParts(fifth)) << "a won level is drawn as an open one";

  Tap({"StageItem_lv_e"});
  EXPECT_EQ(scene->SelectedItem(), third);
  EXPECT_EQ(third->SelectType(), 1);
  EXPECT_TRUE(Highlighted(third));
  EXPECT_EQ(NumColor(third), third->m_SelectedColor);

  Tap({"StageItem_lv_c"});
  EXPECT_EQ(scene->SelectedItem(), fifth);
  EXPECT_EQ(third->SelectType(), 0);
  EXPECT_FALSE(Highlighted(third));
  EXPECT_EQ(NumColor(third), third->m_NormaledColor);
  EXPECT_TRUE(Highlighted(fifth));
  EXPECT_TRUE(m_started.empty());

  // A selection state the drawing does not know leaves the picture as it is.
  fifth->SelectType(5);
  EXPECT_TRUE(Highlighted(fifth));
  EXPECT_EQ(NumColor(fifth), fifth->m_SelectedColor);
  fifth->SelectType(1);

  Tap({"StageItem_lv_c"});
  EXPECT_EQ(m_started, std::vector<std::string>{"lv_c"});

  // The won level starts the same way.
  Tap({"StageItem_lv_e", "StageItem_lv_e"});
  EXPECT_EQ(m_started, (std::vector<std::string>{"lv_c", "lv_e"}));
}

TEST_F(StageSceneTest, HomeLeadsToTheTitleWhoseStartComesBackWithAFreshSelection) {
  OpenStageScene();
  Tap({"StageItem_lv_b", "StageHomeBtn"});
  EXPECT_EQ(ActiveScene(), "Welcome");
  EXPECT_TRUE(m_started.empty());

  Tap({"StartButton"});
  Frames(1);
  ASSERT_EQ(ActiveScene(), "StageScene");
  scene = engine::GameObject::Find("ListSelect")->GetComponent<StageScene>();
  EXPECT_EQ(scene->SelectedItem(), nullptr);
  EXPECT_EQ(Items().size(), kSorted.size());  // one item per level again, not twice as many
  EXPECT_EQ(StageScene::Lists().size(), kSorted.size());

  // The first tap of this visit only selects, even on the item selected before.
  Tap({"StageItem_lv_b"});
  EXPECT_TRUE(m_started.empty());
  EXPECT_EQ(scene->SelectedItem(), Items()[0]);
}

}  // namespace
}  // namespace screenstest
