// The card level select on generated tables: 35 levels on seven pages of five, bookmark states
// from the save, the arrows and dots, the first-visit guide and the level-over callback.
#include "MetaTables.h"
#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "frame/ZRDirector.h"
#include "game/level/LevelManager.h"
#include "game/screens/Bookmark.h"
#include "game/screens/CardStageScene.h"
#include "ui/pager/GKScroolPanel.h"

namespace screenstest {
namespace {

using Zarn::Bookmark;
using Zarn::CardStageScene;
using Zarn::QNUserDataManager;

class CardStageSceneTest : public ScreensTest {
protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BootGame("Welcome");
    UseTables(LevelTable(35), AchievementTable({2, 1}));
  }

  void Open(bool firstRun = false) {
    if (!firstRun) QNUserDataManager::SP().IsFrist(false);
    Zarn::ZRDirector::SP().LoadScene("StageScene");
    Frames(2);
    ASSERT_EQ(ActiveScene(), "StageScene");
    scene = engine::GameObject::Find("CardSelect")->GetComponent<CardStageScene>();
    ASSERT_NE(scene, nullptr);
  }

  static bool Grey(Bookmark* b) { return b->ImageGray()->IsGray(); }
  // An active object by name (GameObject::Find sees active objects only).
  static bool Shown(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  float PageX(int page) const {
    return scene->father->GetComponent<Zarn::GKScroolPanel>()->page(page)->anchoredPosition().x;
  }

  CardStageScene* scene = nullptr;
};

TEST_F(CardStageSceneTest, ThirtyFiveLevelsFillTheSevenPagesInOrder) {
  Open();
  for (int i = 0; i < 35; ++i) {
    Bookmark* b = scene->BookmarkAt(i / 5, i % 5);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->LevelID(), "l" + std::to_string(i + 1));
    EXPECT_EQ(b->gameObject()->name(), "Bookmark_l" + std::to_string(i + 1));
  }
  EXPECT_EQ(scene->BookmarkAt(1, 0)->LevelID(), "l6");
  EXPECT_EQ(scene->BookmarkAt(7, 0), nullptr);
}

TEST_F(CardStageSceneTest, BookmarksDrawTheSaveAndOnlyOpenOnesStartTheirLevel) {
  QNUserDataManager::SP().ChangeLevelDataType("l1");  // l1 won, l2 open, the rest locked
  Open();
  struct Case {
    int index;
    bool grey, pass, raycast;
  } cases[] = {{0, false, true, true}, {1, false, false, true}, {2, true, false, false}, {34, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Bookmark* b = scene->BookmarkAt(c.index / 5, c.index % 5);
    EXPECT_EQ(Grey(b), c.grey);
    EXPECT_EQ(b->pass->gameObject()->activeSelf(), c.pass);
    EXPECT_EQ(b->m_Image->raycastTarget(), c.raycast);
  }
  EXPECT_EQ(scene->m_InfoBoxes.count("l1"), 1u);

  Tap({"Bookmark_l3"});  // grey: the tap falls through to the pager
  EXPECT_TRUE(m_started.empty());
  Tap({"Bookmark_l2"});  // one tap starts an open level
  EXPECT_EQ(m_started, std::vector<std::string>{"l2"});
  EXPECT_FALSE(QNUserDataManager::SP().isReplay("l2"));
}

TEST_F(CardStageSceneTest, ArrowsTurnOnePageAtATimeAndHideAtTheEnds) {
  Open();
  EXPECT_FALSE(Shown("LeftBtn"));
  EXPECT_TRUE(Shown("RightBtn"));
  // Two taps within the slide: one page.
  scene->onClickRightButton();
  scene->onClickRightButton();
  EXPECT_EQ(CardStageScene::pagenum, 1);
  Frames(30);
  EXPECT_NEAR(PageX(1), 0.f, 1.f);
  EXPECT_TRUE(Shown("LeftBtn"));
  for (int i = 0; i < 8; ++i) {  // more taps than pages, each after the slide
    scene->onClickRightButton();
    Frames(25);
  }
  EXPECT_EQ(CardStageScene::pagenum, 6);
  EXPECT_FALSE(Shown("RightBtn"));
  EXPECT_EQ(engine::GameObject::Find("Dot6")->transform()->localScale().x, 1.5f);
  EXPECT_EQ(engine::GameObject::Find("Dot0")->transform()->localScale().x, 1.f);
  scene->onClickLefttButton();
  EXPECT_EQ(CardStageScene::pagenum, 5);
  EXPECT_TRUE(Shown("RightBtn"));

  // The page is kept for the run: coming back opens page 5 again.
  Open();
  Frames(30);
  EXPECT_NEAR(PageX(5), 0.f, 1.f);
  EXPECT_TRUE(Shown("LeftBtn"));
}

TEST_F(CardStageSceneTest, FirstVisitGuideStartsTheFirstLevelOnlyFromOnePointFiveSeconds) {
  UseTables(LevelTable(35, "s"), AchievementTable({2, 1}));  // the guide starts "s1"
  ASSERT_TRUE(QNUserDataManager::SP().IsFrist());
  Open(true);
  EXPECT_FALSE(QNUserDataManager::SP().IsFrist());
  EXPECT_TRUE(Shown("GuideMask"));
  EXPECT_FALSE(Shown("GuidePointer"));
  Tap({"GuideStart", "Bookmark_s1"});  // before 1.5 s nothing starts, not even what lies below
  EXPECT_TRUE(m_started.empty());
  Frames(90);
  EXPECT_TRUE(Shown("GuidePointer"));
  EXPECT_NEAR(engine::GameObject::Find("GuideDark")->GetComponent<engine::Image>()->color().a, 0.75f, 1e-3f);
  Tap({"GuideStart"});
  EXPECT_EQ(m_started, std::vector<std::string>{"s1"});

  // The guide runs once per save.
  Open();
  EXPECT_FALSE(Shown("GuideMask"));
}

TEST_F(CardStageSceneTest, AfterTheLastLevelTheLevelSelectOpens) {
  Zarn::ZRDirector::SP().LoadScene("Welcome");
  Frames(1);
  Zarn::LevelManager::SP().LevelOverAction.Invoke();
  Frames(2);
  EXPECT_EQ(ActiveScene(), "StageScene");
}

}  // namespace
}  // namespace screenstest
