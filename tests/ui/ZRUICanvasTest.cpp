/*
 * Checks how the UI canvas stacks views and picks its sorting layer, and what the panel registry
 * holds. In the stacking test, show events make registered controllers load their views into the
 * canvas, and the result is read from the view list, the sibling indices and the draw list. The
 * layer test loads new project settings before it builds each canvas, because the choice is made
 * from them when a camera is set. The registry test runs without the fixture, so it fills and
 * empties the registry itself.
 */
#include <climits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "UiFrameworkFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/ZRUIEvent.h"

namespace uifw {
namespace {

using ::testing::ElementsAre;
using Zarn::QNUIConfig;
using Zarn::ZRUIEvent;

// Position of a view's image in its canvas's draw list (later draws above), -1 if absent.
int DrawIndexOf(Zarn::ZRUICanvas& canvas, Zarn::ZRUIBaseView* view) {
  // No frame runs between attaching a view and this read, so the draw lists are brought up to date
  // by hand.
  engine::Canvas::UpdateAll();
  const auto& graphics = canvas.Canvas()->graphics();
  const engine::Image* image = view->GetComponent<engine::Image>();
  for (std::size_t i = 0; i < graphics.size(); ++i)
    if (graphics[i].graphic.get() == image) return int(i);
  return -1;
}

TEST_F(UiFrameworkTest, WinPanelDrawsAboveHudWhateverTheOrderOfAttaching) {
  for (bool winFirst : {true, false}) {
    SCOPED_TRACE(winFirst ? "win attached first" : "HUD attached first");
    Zarn::ZRUICanvas* canvas = MakeUICanvas();
    auto* hud = Register<HudCtrl>(QNUIConfig::GameUI, "TestHud", 0);
    auto* win = Register<WinCtrl>(QNUIConfig::GameWinPanel, "TestWin", 10);
    auto* guide = Register<HudCtrl>(QNUIConfig::GuidePanel, "TestGuide", 1);
    // The panel orders are 0 for the HUD, 1 for the guide and 10 for the win panel. The first list
    // attaches them as 10, 1, 0, so each view has to go in below those already there; the second
    // attaches them in ascending order.
    const std::vector<int> order = winFirst ? std::vector<int>{QNUIConfig::GameWinPanel, QNUIConfig::GuidePanel, QNUIConfig::GameUI}
                                            : std::vector<int>{QNUIConfig::GameUI, QNUIConfig::GuidePanel, QNUIConfig::GameWinPanel};
    for (int uiid : order) Send(ZRUIEvent::UIShow, {uiid});

    EXPECT_THAT(canvas->Views(), ElementsAre(hud->View(), guide->View(), win->View()));
    EXPECT_EQ(hud->View()->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(win->View()->transform()->GetSiblingIndex(), 2);
    const int hudAt = DrawIndexOf(*canvas, hud->View());
    const int guideAt = DrawIndexOf(*canvas, guide->View());
    const int winAt = DrawIndexOf(*canvas, win->View());
    // One lower bound is enough for all three: a guide or win panel missing from the list would be
    // -1 and fail its comparison below.
    ASSERT_GE(hudAt, 0);
    EXPECT_LT(hudAt, guideAt);
    EXPECT_LT(guideAt, winAt);

    // Removing one keeps the others in place; a view never attached changes nothing.
    Send(ZRUIEvent::UIDestory, {QNUIConfig::GuidePanel});
    engine::GameObject* stray = engine::CreateUIObject("Stray");
    Send(ZRUIEvent::UIRemoveCanvas, {stray->AddComponent<HudView>()});
    // The argument is a number and not a view, which must be ignored too.
    Send(ZRUIEvent::UIRemoveCanvas, {42});
    EXPECT_THAT(canvas->Views(), ElementsAre(hud->View(), win->View()));

    // The controllers go before the canvas, so destroying the views reaches none of them, and the
    // next pass can register the same ids without replacing anything.
    Zarn::ZRUIMananger::SP().Reset();
    engine::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(UiFrameworkTest, CanvasTakesTheUILayerOnlyWhenTheProjectHasIt) {
  struct Case {
    const char* layers;
    const char* expectedLayer;
    int expectedOrder;
  };
  // In the first case the layer sits at position 1, above "Default", and order 0 is enough.
  // Otherwise the canvas stays in "Default" and takes the largest order there.
  const Case cases[] = {
      {R"(["Default", "ZRUILayer"])", "ZRUILayer", 0},
      {R"(["Default"])", "Default", INT_MAX},
      // At position 0 the layer is no better than "Default".
      {R"(["ZRUILayer", "Default"])", "Default", INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers);
    engine::ProjectSettings::LoadFromText(std::string(R"({"sortingLayers": )") + c.layers + "}", "test.json");
    Zarn::ZRUICanvas* canvas = MakeUICanvas();
    engine::Canvas* ui = canvas->Canvas();
    EXPECT_EQ(ui->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(ui->sortingLayerName(), c.expectedLayer);
    EXPECT_EQ(ui->sortingOrder(), c.expectedOrder);
    ASSERT_NE(canvas->Camera(), nullptr);

    // The same camera again leaves sorting alone; a new one applies it again.
    ui->setSortingLayerName("Moved");
    // No case expects "Moved" or 7, so finding them unchanged shows that setting the same camera
    // did not apply sorting again.
    ui->setSortingOrder(7);
    canvas->SetCamera(canvas->Camera());
    EXPECT_EQ(ui->sortingLayerName(), "Moved");
    EXPECT_EQ(ui->sortingOrder(), 7);
    engine::Camera* next = MakeCamera("Next Camera");
    canvas->SetCamera(next);
    EXPECT_EQ(canvas->Camera(), next);
    EXPECT_EQ(ui->sortingLayerName(), c.expectedLayer);
    engine::DestroyImmediate(canvas->gameObject());
  }
}

TEST(UIConfigTest, RegistryHoldsEveryPanel) {
  Zarn::UIConfig::Init();
  const Zarn::ZRUIVo& item = Zarn::UIConfig::GetZRUIVo(QNUIConfig::BagItemPanel);
  EXPECT_EQ(item.UIID, 5);
  EXPECT_EQ(item.Url, "BagItemPanel");
  EXPECT_EQ(item.Order, 0);
  EXPECT_EQ(Zarn::UIConfig::Records().size(), 9u);
  // With exactly nine records, finding ids 1 to 9 each under its own number rules out gaps and
  // extras.
  for (int uiid = 1; uiid <= 9; ++uiid) EXPECT_EQ(Zarn::UIConfig::GetZRUIVo(uiid).UIID, uiid);
  EXPECT_EQ(Zarn::UIConfig::GetZRUIVo(QNUIConfig::GameWinPanel).Order, 10);
  EXPECT_EQ(Zarn::UIConfig::GetZRUIVo(QNUIConfig::GameLosePanel).Order, 10);
  EXPECT_EQ(Zarn::UIConfig::GetZRUIVo(QNUIConfig::GuidePanel).Order, 1);
  EXPECT_TRUE(Zarn::UIConfig::GetZRUIVo(QNUIConfig::BagPanel).IsLink);
  Zarn::UIConfig::Reset();
}

}  // namespace
}  // namespace uifw
