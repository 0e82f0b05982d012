// A vertical scroll view dragged by scripted touches: following, inertia, elastic edges.
#include "common/UiFixture.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::test;

class ScrollRectTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    // View 400 x 400 centred on the screen (y 760..1160); content 400 x 1200 hung from its top.
    GameObject* view = MakeBox("View", canvas->transform(), {540, 960}, {400, 400}, false);
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->setHorizontal(false);
    content = static_cast<RectTransform*>(CreateUIObject("Content", view->transform())->transform());
    content->setAnchorMin({0.5f, 1});
    content->setAnchorMax({0.5f, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({400, 1200});
    content->gameObject()->AddComponent<Image>();  // so that drags on the content hit
    scroll->setContent(content);
    Frames(1);
  }
  float y() const { return content->anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragThenCoastsToAStop) {
  Play(R"([{"frame": 2, "type": "drag", "x": 540, "y": 900, "toX": 540, "toY": 1050, "frames": 5}])", 6);
  // Up by 150 pixels in steps of 30: the content follows one to one from where the drag
  // began, at the first step past the threshold.
  EXPECT_NEAR(y(), 120.f, 1e-3f);
  const float atRelease = y();
  Frames(3);
  EXPECT_GT(y(), atRelease);  // inertia carries it on
  EXPECT_GT(scroll->velocity().y, 0.f);
  Frames(300);
  EXPECT_EQ(scroll->velocity().y, 0.f);
  EXPECT_LE(y(), 800.f + 1e-3f);
  EXPECT_EQ(content->anchoredPosition().x, 0.f);  // vertical only
}

TEST_F(ScrollRectTest, ElasticEdgeGivesWayThenSpringsBack) {
  Play(R"([{"frame": 2, "type": "down", "x": 540, "y": 1100},
           {"frame": 3, "type": "move", "x": 540, "y": 1088},
           {"frame": 4, "type": "move", "x": 540, "y": 888}])",
       5);
  // Pulled 200 below the top edge: the rubber band gives (1 - 1/(200*0.55/400 + 1)) * 400.
  EXPECT_NEAR(y(), -(1.f - 1.f / (200.f * 0.55f / 400.f + 1.f)) * 400.f, 1e-2f);
  Play(R"([{"frame": 6, "type": "up"}])", 60);
  EXPECT_NEAR(y(), 0.f, 1.f);
}

TEST_F(ScrollRectTest, ClampedViewNeverLeavesItsBounds) {
  scroll->setMovementType(ScrollRect::MovementType::Clamped);
  Play(R"([{"frame": 2, "type": "drag", "x": 540, "y": 1100, "toX": 540, "toY": 800, "frames": 3}])", 20);
  EXPECT_EQ(y(), 0.f);
  scroll->setVerticalNormalizedPosition(0.f);  // the bottom end
  EXPECT_NEAR(y(), 800.f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-5f);
}

TEST_F(ScrollRectTest, MouseWheelScrollsBySensitivity) {
  UseMouseOnly();
  scroll->setScrollSensitivity(30.f);
  Play(R"([{"frame": 2, "type": "move", "x": 540, "y": 960, "device": "mouse"},
           {"frame": 3, "type": "scroll", "dy": -2}])",
       3);
  // Wheel down shows what lies below: the content moves up.
  EXPECT_NEAR(y(), 60.f, 1e-3f);
}
