// The pager templates the widget gallery shows, built from the game's content and played
// with scripted touches.
#include "PagerFixture.h"

#include "engine/core/Instantiate.h"
#include "engine/resources/Template.h"
#include "game/RegisterGameTypes.h"
#include "ui/pager/GKScroolPanel.h"
#include "ui/pager/ZRPageIndicator.h"
#include "ui/pager/ZRPageView.h"

using namespace engine;
using namespace pagertest;

class PagerTemplateTest : public PagerTest {
protected:
  void SetUp() override {
    PagerTest::SetUp();
    Zarn::RegisterGameTypes(TypeRegistry::Instance());
    Resources::SetContentRoot(QUILLON_CONTENT_DIR);
  }
  // The template's root centred on the screen.
  GameObject* Place(const char* path) {
    std::shared_ptr<Template> tmpl = Resources::Load<Template>(path);
    if (!tmpl) ADD_FAILURE() << path << " not found under " << QUILLON_CONTENT_DIR << " (is the content built?)";
    if (!tmpl) return nullptr;
    return Instantiate(*tmpl, canvas->transform());
  }
};

TEST_F(PagerTemplateTest, PagerViewTurnsByFlickAndByItsDots) {
  GameObject* root = Place("Widgets/PagerView");
  ASSERT_NE(root, nullptr);
  auto* view = root->GetComponentInChildren<Zarn::ZRPageView>();
  auto* dots = root->GetComponentInChildren<Zarn::ZRPageIndicator>();
  ASSERT_TRUE(view && dots);
  Frames(1);
  EXPECT_EQ(view->totalPage(), 2);
  ASSERT_EQ(dots->transform()->childCount(), 3);
  // The view covers y 710..1310; a quick swipe left across its middle turns one page.
  Play(R"([{"frame": 3, "type": "drag", "x": 700, "y": 1010, "toX": 620, "toY": 1010, "frames": 4}])", 8);
  EXPECT_EQ(view->currentPage(), 1);
  // Dots 32 pixels wide, 18 apart, centred under the view at y 635: the third one is at x 590.
  Play(R"([{"frame": 12, "type": "tap", "x": 590, "y": 635}])", 5);
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_EQ(dots->prevPage(), 2);
  Frames(60);
  EXPECT_FALSE(view->isEasing());
}

TEST_F(PagerTemplateTest, PagerPanelSettlesOnTheNeighbourAfterInitData) {
  GameObject* root = Place("Widgets/PagerPanel");
  ASSERT_NE(root, nullptr);
  auto* panel = root->GetComponent<Zarn::GKScroolPanel>();
  ASSERT_NE(panel, nullptr);
  panel->initData();
  ASSERT_EQ(panel->pageCount(), 3);
  Frames(1);
  Drag(540, 180, 12);
  Frames(25);
  EXPECT_NEAR(panel->page(1)->anchoredPosition().x, 0.f, 1e-3f);
  EXPECT_NEAR(panel->page(0)->anchoredPosition().x, -panel->pitch(), 1e-3f);
}
