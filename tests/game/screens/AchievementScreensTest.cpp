// The three achievements screens on generated tables: the paged grid, the three recycled pages
// and the grid grouped by level.
#include "MetaTables.h"
#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "frame/ZRDirector.h"
#include "game/screens/AchievementScene.h"
#include "game/screens/GKachievementScene.h"

namespace screenstest {
namespace {

using Zarn::AchievementScene;
using Zarn::GKachievementScene;
using Zarn::QNUserDataManager;

// Boots to the title, swaps in generated tables, marks some achievements as gained, then opens an
// achievements screen and inspects the objects it built. Tables and progress are set before Open
// so that the screen is built from them. AchievementTable takes the number of achievements per
// level and ids run on from 118001, so row k has id 118001 + k; the expected values rest on that.
class AchievementScreensTest : public ScreensTest {
protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BootGame("Welcome");
  }
  template <class T> T* Open(const std::string& sceneName) {
    Zarn::ZRDirector::SP().LoadScene(sceneName);
    Frames(2);
    EXPECT_EQ(ActiveScene(), sceneName);
    engine::GameObject* canvas = engine::GameObject::Find("AchCanvas");
    // Null when the canvas or the component is missing. A test that needs only the loaded scene
    // can ask for engine::Component and ignore the result.
    return canvas ? canvas->GetComponentInChildren<T>() : nullptr;
  }
  static engine::Transform* Child(const char* name) { return engine::GameObject::Find(name)->transform(); }
};

TEST_F(AchievementScreensTest, PagedGridPutsTwelveToAPageAndShowsWhatWasGained) {
  UseTables(LevelTable(3), AchievementTable({10, 10, 5}));
  QNUserDataManager::SP().SetAchievement(118002);
  QNUserDataManager::SP().SetAchievement(118025);
  AchievementScene* scene = Open<AchievementScene>("AchievementScene");
  ASSERT_NE(scene, nullptr);
  // 10 + 10 + 5 makes 25 achievements: two full pages of twelve and a third with one.
  EXPECT_EQ(scene->PageCount(), 3);
  EXPECT_EQ(Child("AchievementPage_0")->childCount(), 12);
  EXPECT_EQ(Child("AchievementPage_1")->childCount(), 12);
  EXPECT_EQ(Child("AchievementPage_2")->childCount(), 1);
  ASSERT_EQ(scene->m_Items.size(), 25u);
  for (std::size_t k = 0; k < scene->m_Items.size(); ++k) {
    // Rows 1 and 24 are ids 118002 and 118025, the two set above; the second also covers the lone
    // cell of the last page.
    const bool gained = k == 1 || k == 24;
    EXPECT_EQ(scene->m_Items[k]->ShowsGained(), gained) << k;
    EXPECT_EQ(scene->m_Items[k]->m_Pic->activeSelf(), gained) << k;
    EXPECT_EQ(scene->m_Items[k]->m_None->activeSelf(), !gained) << k;
  }
  EXPECT_EQ(scene->m_Items[1]->m_NameTxt->text(), "Feat 118002");
  // The arrows follow the page view: no way back on the first page, none on past the last.
  Frames(1);
  // Find serves as a visibility check here, as a hidden arrow is not found.
  EXPECT_FALSE(engine::GameObject::Find("AchPreBtn"));
  EXPECT_TRUE(engine::GameObject::Find("AchNextBtn"));
  // Pages count from 0, so 2 is the last of the three.
  scene->m_PageView->GotoPage(2, false);
  Frames(1);
  EXPECT_TRUE(engine::GameObject::Find("AchPreBtn"));
  EXPECT_FALSE(engine::GameObject::Find("AchNextBtn"));
}

TEST_F(AchievementScreensTest, RecycledPagesFillTheirCellsAndHideTheOnesPastTheEnd) {
  UseTables(LevelTable(3), AchievementTable({5, 5, 3}));  // 13 achievements
  QNUserDataManager::SP().SetAchievement(118013);
  // The page number is static and survives from scene to scene, so it is set before loading to fix
  // the page the screen opens on.
  GKachievementScene::pagenum = 1;
  GKachievementScene* scene = Open<GKachievementScene>("AchievementRecycledScene");
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->pages.size(), 3u);
  // Lists the rows in one of the three page objects, with -1 for a hidden cell. The argument is
  // the object's place in `pages`, not the number of the page it shows.
  auto shown = [&](int page) {
    std::vector<int> rows;
    for (auto& cell : scene->pages[std::size_t(page)]->cells)
      rows.push_back(cell->gameObject()->activeSelf() ? cell->shownRow() : -1);
    return rows;
  };
  // Six cells to a page, so page n starts at row 6n: page 1 shows rows 6 to 11.
  EXPECT_EQ(shown(1), (std::vector<int>{6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(shown(2), (std::vector<int>{12, -1, -1, -1, -1, -1}));  // page 2: one left
  EXPECT_FALSE(scene->pages[2]->cells[0]->lockGo->activeSelf());    // 118013 is gained
  EXPECT_TRUE(scene->pages[1]->cells[0]->lockGo->activeSelf());

  // Two rapid taps: one move. The page that went round now shows page 3, all hidden.
  scene->onClickRightButton();
  scene->onClickRightButton();
  EXPECT_EQ(GKachievementScene::pagenum, 2);
  // The centre moves to the object that already held page 2, so only the one left behind needs new
  // content.
  EXPECT_EQ(scene->pagesCurIndex, 2);
  // Page 3 would start at row 18, past the 13 rows, so none of its cells has anything to show.
  EXPECT_EQ(shown(0), (std::vector<int>{-1, -1, -1, -1, -1, -1}));
  // Lets the slide finish; only then is `moving` cleared and the new centre page at x 0.
  Frames(25);
  EXPECT_FALSE(scene->moving);
  EXPECT_NEAR(scene->script->page(2)->anchoredPosition().x, 0.f, 1.f);
  EXPECT_TRUE(engine::GameObject::Find("GKLeftBtn"));
}

TEST_F(AchievementScreensTest, GroupedGridStartsEachLevelOnANewRowOfThree) {
  UseTables(LevelTable(3), AchievementTable({2, 3, 1}));
  QNUserDataManager::SP().SetAchievement(118003);
  Open<engine::Component>("AchievementGroupedScene");
  engine::Transform* grid = Child("GroupedGrid");
  std::vector<std::string> names;
  for (int i = 0; i < grid->childCount(); ++i) names.push_back(grid->GetChild(i)->gameObject()->name());
  // Level one has two achievements, so one "img_null" fills its row. Level two fills its row
  // exactly, and nothing is added after the last level, which gives seven children in all.
  EXPECT_EQ(names, (std::vector<std::string>{"Achievement_118001", "Achievement_118002", "img_null",
                                             "Achievement_118003", "Achievement_118004", "Achievement_118005",
                                             "Achievement_118006"}));
  // The lock cover is hidden on the gained one only.
  EXPECT_FALSE(grid->GetChild(3)->GetChild(0)->gameObject()->activeSelf());
  // The filler takes a place in the grid, so index 3 is 118003, the gained one, and index 4 is
  // 118004. The cover is the first child of each achievement's cell.
  EXPECT_TRUE(grid->GetChild(4)->GetChild(0)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace screenstest
