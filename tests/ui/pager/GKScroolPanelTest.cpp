// The menu pager: pages follow the finger, settle on the nearest page, slide to a page, and
// shift by one page recycling the page that left the view.
#include "PagerFixture.h"

#include "engine/core/Instantiate.h"
#include "tween/TransformTweens.h"
#include "ui/pager/GKScroolPanel.h"
#include "ui/pager/GKscrollSon.h"

using namespace engine;
using namespace pagertest;
using ::testing::FloatNear;
using ::testing::Pointwise;
using Zarn::GKscrollSon;
using Zarn::GKScroolPanel;

namespace {
constexpr float P = 600.f;  // pitch: page width 560 plus a gap of 40
}

class GKScroolPanelTest : public PagerTest {
protected:
  // A panel over the middle of the screen whose pages, once laid out, stand centred on the
  // screen's centre (page 0) and every 600 pixels to the right of it.
  void Build(int pages) {
    GameObject* go = MakeBox("Pager", canvas->transform(), {540, 960}, {1080, 900}, false);
    panel = go->AddComponent<GKScroolPanel>();
    auto* content = Rect(CreateUIObject("Content", go->transform()));
    for (int i = 0; i < pages; ++i) {
      GameObject* page = CreateUIObject("Page" + std::to_string(i), content);
      page->AddComponent<Image>();
      if (i == 0) page->AddComponent<GKscrollSon>();  // kept; the others get theirs from initData
    }
    panel->content = content;
    panel->Distance = {40, 0};
    panel->ChildSize = {560, 800};
    panel->initData();
    Frames(1);
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const auto& page : panel->sonList) xs.push_back(page->anchoredPosition().x);
    return xs;
  }
  static std::vector<float> Row(std::initializer_list<float> pitches) {
    std::vector<float> xs;
    for (float k : pitches) xs.push_back(k * P);
    return xs;
  }

  GKScroolPanel* panel = nullptr;
};

TEST_F(GKScroolPanelTest, InitDataLaysOutThePagesAndGivesEachItsSon) {
  Build(3);
  ASSERT_EQ(panel->pageCount(), 3);
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), Row({0, 1, 2})));
  for (int i = 0; i < 3; ++i) {
    RectTransform* page = panel->page(i);
    EXPECT_EQ(page->sizeDelta(), glm::vec2(560, 800));
    auto sons = page->gameObject()->GetComponents<GKscrollSon>();
    ASSERT_EQ(sons.size(), 1u);
    EXPECT_EQ(sons[0]->ID, i);
    EXPECT_EQ(sons[0]->father.get(), panel);
  }
  EXPECT_EQ(panel->formatPagesIndex(3), 0);
  EXPECT_EQ(panel->formatPagesIndex(-1), 2);
  EXPECT_EQ(panel->formatPagesIndex(2), 2);
}

TEST_F(GKScroolPanelTest, MoveToSonSlidesEveryPageAroundTheChosenOne) {
  Build(7);
  panel->MoveToSon(3, 0.3f);
  Frames(5);
  EXPECT_GT(Xs()[3], 0.f);  // still on the way
  Frames(20);
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), Row({-3, -2, -1, 0, 1, 2, 3})));
  panel->MoveToSon(6, 0.f);  // at once
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), Row({-6, -5, -4, -3, -2, -1, 0})));
}

TEST_F(GKScroolPanelTest, ReleaseSettlesOnThePageNearestTheCentre) {
  struct Case {
    const char* name;
    float toX;  // the finger starts on page 0 at the screen's centre, x 540
    std::vector<float> settled;
  };
  const Case cases[] = {
      {"0.4 of a page left", 540 - 0.4f * P, Row({0, 1, 2})},
      {"0.6 of a page left", 540 - 0.6f * P, Row({-1, 0, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(3);
    Drag(540, c.toX, 12, 0);
    EXPECT_FALSE(panel->scrolling());
    Frames(25);
    EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), c.settled));
    DestroyImmediate(panel->gameObject());
  }
}

TEST_F(GKScroolPanelTest, DraggedPastTheFirstPageTheRowFreezesThenPageZeroReturns) {
  Build(3);
  Play(R"([{"frame": 3, "type": "down", "x": 540, "y": 960},
           {"frame": 4, "type": "move", "x": 560, "y": 960},
           {"frame": 5, "type": "move", "x": 600, "y": 960},
           {"frame": 6, "type": "move", "x": 800, "y": 960}])",
       6);
  // The first step took page 0 right of the centre; from then on the finger is not followed.
  EXPECT_TRUE(panel->scrolling());
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), std::vector<float>({20, 20 + P, 20 + 2 * P})));
  Play(R"([{"frame": 8, "type": "up"}])", 25);
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), Row({0, 1, 2})));
  // The page the finger left remembers where it stood.
  EXPECT_EQ(panel->page(0)->gameObject()->GetComponent<GKscrollSon>()->lastPointer, glm::vec2(20, 0));
}

TEST_F(GKScroolPanelTest, MoveNextAndMovePreRecycleThePageThatLeft) {
  Build(3);
  panel->MoveToSon(1, 0.f);  // left, centre, right
  panel->MoveNext(1, 0.3f);
  EXPECT_EQ(panel->setIndex, 0);
  EXPECT_EQ(panel->setPos.x, 540 + P);  // where the right page stood, in world (screen) units
  Frames(20);
  // Old centre left, old right centred, old left jumped to the right.
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), Row({1, -1, 0})));
  // Centre is page 2 now: its right neighbour wraps round to page 0.
  panel->MoveNext(2, 0.3f);
  Frames(20);
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), Row({0, 1, -1})));
  panel->MovePre(0, 0.3f);
  Frames(20);
  EXPECT_THAT(Xs(), Pointwise(FloatNear(1e-3f), Row({1, -1, 0})));
}

TEST_F(GKScroolPanelTest, TouchStopsEveryAnimationButTheRecycleStillHappens) {
  Build(3);
  GameObject* badge = MakeBox("Badge", canvas->transform(), {540, 200}, {50, 50}, false);
  tween::Scale(badge->transform(), 2.f, 1.f);
  panel->MoveToSon(1, 0.f);
  panel->MoveNext(1, 0.3f);
  // A finger lands on the pager a tenth of a second into the slide and stays there.
  Play(R"([{"frame": 8, "type": "down", "x": 540, "y": 960}])", 7);
  const std::vector<float> held = Xs();
  const float badgeScale = badge->transform()->localScale().x;
  EXPECT_GT(badgeScale, 1.f);
  EXPECT_LT(badgeScale, 2.f);
  EXPECT_LT(held[1], 0.f);
  EXPECT_GT(held[1], -P);
  Frames(20);
  EXPECT_EQ(badge->transform()->localScale().x, badgeScale);  // stopped where it was
  EXPECT_EQ(Xs()[1], held[1]);
  EXPECT_EQ(Xs()[2], held[2]);
  EXPECT_NEAR(Xs()[0], P, 1e-3f);  // recycled all the same
}
