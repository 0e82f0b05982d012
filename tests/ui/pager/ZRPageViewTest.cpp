// The page view turned by scripted drags: flicks against slow drags, the easing onto a page,
// its indicator's dots.
#include "PagerFixture.h"

#include "engine/ui/RectMask2D.h"
#include "ui/pager/ZRPageIndicator.h"
#include "ui/pager/ZRPageView.h"

using namespace engine;
using namespace pagertest;
using Zarn::ZRPageIndicator;
using Zarn::ZRPageView;

namespace {
constexpr float kPage = 600.f;  // view and page width (vertical: height 400)
}

class ZRPageViewTest : public PagerTest {
protected:
  // A view of 600 x 400 centred on the screen (x 240..840) holding `pages` pages laid out
  // side by side (or top to bottom) by their anchored positions.
  void Build(int pages, bool horizontal = true) {
    GameObject* go = MakeBox("View", canvas->transform(), {540, 960}, {kPage, 400}, false);
    go->AddComponent<RectMask2D>();
    view = go->AddComponent<ZRPageView>();
    view->setHorizontal(horizontal);
    view->setVertical(!horizontal);
    content = Rect(CreateUIObject("Content", go->transform()));
    const glm::vec2 edge = horizontal ? glm::vec2(0.f, 0.5f) : glm::vec2(0.5f, 1.f);
    content->setAnchorMin(edge);
    content->setAnchorMax(edge);
    content->setSizeDelta(horizontal ? glm::vec2(kPage * pages, 400) : glm::vec2(kPage, 400.f * pages));
    for (int i = 0; i < pages; ++i) {
      RectTransform* page = Rect(CreateUIObject("Page" + std::to_string(i), content));
      page->setAnchorMin(edge);
      page->setAnchorMax(edge);
      page->setPivot(edge);
      page->setSizeDelta({kPage, 400});
      page->setAnchoredPosition(horizontal ? glm::vec2(kPage * i, 0) : glm::vec2(0, -400.f * i));
      page->gameObject()->AddComponent<Image>();
    }
    view->setContent(content);
    view->onPageChange().AddListener([this](const CallArgument& a) { changes.push_back(std::get<int>(a)); });
    view->onScrollOver().AddListener([this] { ++arrivals; });
    Frames(1);  // the first layout pass initialises the view on page 0
  }
  float x() const { return content->anchoredPosition().x; }

  ZRPageView* view = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> changes;
  int arrivals = 0;
};

TEST_F(ZRPageViewTest, FirstLayoutShowsPageZeroAndInitClampsThePage) {
  Build(5);
  EXPECT_EQ(view->totalPage(), 4);
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_FALSE(view->autoInit());
  EXPECT_EQ(content->pivot(), glm::vec2(0.f, 0.5f));
  struct Case {
    int asked, shown;
  };
  for (Case c : {Case{9, 4}, Case{-2, 0}, Case{2, 2}}) {
    view->Init(c.asked);
    EXPECT_EQ(view->currentPage(), c.shown) << c.asked;
    EXPECT_EQ(x(), -kPage * c.shown) << c.asked;
  }
  EXPECT_TRUE(changes.empty());  // Init places the content; it is not a page change
}

TEST_F(ZRPageViewTest, FlickTurnsThePageAndSlowDragNeedsHalfTheView) {
  struct Case {
    const char* name;
    int from;
    float x, toX;
    int frames;  // at 60 per second
    int expected;
  };
  const Case cases[] = {
      // 60 pixels in a tenth of a second: a flick, though the content moved far less than half.
      {"quick swipe left", 0, 700, 640, 5, 1},
      {"quick swipe too short", 0, 700, 660, 3, 0},
      {"slow drag of 40%", 0, 700, 460, 30, 0},
      {"slow drag of 60%", 0, 700, 340, 30, 1},
      {"slow drag right of 60%", 2, 340, 700, 30, 1},
      {"flick right on the first page", 0, 500, 600, 4, 0},
      {"flick left on the last page", 4, 700, 600, 4, 4},
  };
  Build(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->GotoPage(c.from, false);
    changes.clear();
    arrivals = 0;
    Drag(c.x, c.toX, c.frames);
    EXPECT_EQ(view->currentPage(), c.expected);
    EXPECT_FALSE(view->isDragging());
    Frames(90);
    // Eased onto the page exactly, announced once on arrival.
    EXPECT_EQ(x(), -kPage * c.expected);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(changes, c.expected == c.from ? std::vector<int>{} : std::vector<int>{c.expected});
  }
}

TEST_F(ZRPageViewTest, EasingCoversAFifthOfTheRemainingDistancePerFrame) {
  Build(3);
  view->ShowPage(1);
  EXPECT_EQ(x(), 0.f);  // nothing moves before the frame's late update
  Frames(1);
  EXPECT_NEAR(x(), -kPage * 0.2f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(x(), -kPage * (1.f - 0.8f * 0.8f), 1e-3f);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(ZRPageViewTest, VerticalViewTurnsToTheNextPageWhenFlickedUp) {
  Build(3, false);
  EXPECT_EQ(content->pivot(), glm::vec2(0.5f, 1.f));
  // Screen y grows upwards: pushing the content up brings the page below into view.
  Play(R"([{"frame": 3, "type": "drag", "x": 540, "y": 900, "toX": 540, "toY": 980, "frames": 4}])", 8);
  EXPECT_EQ(view->currentPage(), 1);
  Frames(90);
  EXPECT_EQ(content->anchoredPosition().y, 400.f);
  Play(R"([{"frame": 100, "type": "drag", "x": 540, "y": 980, "toX": 540, "toY": 900, "frames": 4}])", 10);
  EXPECT_EQ(view->currentPage(), 0);
}

TEST_F(ZRPageViewTest, GotoPageWithoutEasingJumpsAndSkipsTheArrival) {
  Build(5);
  view->GotoPage(2, false);
  EXPECT_EQ(x(), -2 * kPage);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_FALSE(view->isEasing());
  Frames(30);
  EXPECT_EQ(arrivals, 0);
  view->GotoPage(2, true);  // already there: nothing fires
  EXPECT_EQ(changes, std::vector<int>{2});
  view->NextPage();
  view->NextPage();
  view->NextPage();  // past the last page: ignored
  EXPECT_EQ(view->currentPage(), 4);
  EXPECT_FALSE(view->HasNextPage());
  view->GotoPage(7, false);  // no such page: logged, nothing changes
  EXPECT_EQ(view->currentPage(), 4);
}

TEST_F(ZRPageViewTest, LosingFocusMidDragSettlesThePage) {
  Build(3);
  Play(R"([{"frame": 3, "type": "down", "x": 700, "y": 960},
           {"frame": 4, "type": "move", "x": 680, "y": 960},
           {"frame": 5, "type": "move", "x": 300, "y": 960}])",
       5);
  // What the engine forwards when the OS takes the focus away (this fixture does not boot).
  view->OnApplicationFocus(false);
  EXPECT_FALSE(view->isDragging());
  EXPECT_EQ(view->currentPage(), 1);
  // The finger still down afterwards changes nothing, nor does its late release.
  Play(R"([{"frame": 10, "type": "move", "x": 900, "y": 960}, {"frame": 11, "type": "up"}])", 90);
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(x(), -kPage);
}

class ZRPageIndicatorTest : public ZRPageViewTest {
protected:
  void SetUp() override {
    ZRPageViewTest::SetUp();
    std::string root = QUILLON_TEST_DATA;
    root += "/pager";
    Resources::SetContentRoot(root);
    GameObject* go = MakeBox("Indicator", canvas->transform(), {540, 600}, {300, 40}, false);
    go->GetComponent<Image>()->setRaycastTarget(false);
    indicator = go->AddComponent<ZRPageIndicator>();
    indicator->setDefaultState("Dots/dot_off");  // 40 x 40 pixels
    indicator->setSelectedState("Dots/dot_on");
    indicator->setSpace(10.f);
  }
  Sprite* DotSprite(int i) const {
    return indicator->transform()->GetChild(i)->gameObject()->GetComponent<Image>()->activeSprite().get();
  }
  ZRPageIndicator* indicator = nullptr;
};

TEST_F(ZRPageIndicatorTest, DotsFormACentredRowFollowThePageAndTurnItWhenTapped) {
  Build(4);
  view->setPageIndicator(indicator);
  view->Init(1);
  Transform* row = indicator->transform();
  ASSERT_EQ(row->childCount(), 4);
  const float xs[] = {-75, -25, 25, 75};
  for (int i = 0; i < 4; ++i) {
    auto* dot = Rect(row->GetChild(i)->gameObject());
    EXPECT_EQ(dot->gameObject()->name(), "PageItem");
    EXPECT_EQ(dot->anchoredPosition(), glm::vec2(xs[i], 0));
    EXPECT_EQ(dot->sizeDelta(), glm::vec2(40, 40));
  }
  Sprite* on = indicator->selectedState().get();
  EXPECT_EQ(DotSprite(1), on);
  EXPECT_NE(DotSprite(0), on);

  // The third dot sits at screen x 540 + 25.
  Play(R"([{"frame": 3, "type": "tap", "x": 565, "y": 600}])", 3);
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_EQ(DotSprite(2), on);
  EXPECT_NE(DotSprite(1), on);
  view->PrevPage();
  EXPECT_EQ(DotSprite(1), on);
  EXPECT_NE(DotSprite(2), on);
}

TEST_F(ZRPageIndicatorTest, NothingIsBuiltWithoutBothPictures) {
  indicator->setSelectedState("Dots/missing");
  indicator->Build(3);
  EXPECT_EQ(indicator->transform()->childCount(), 0);
}
