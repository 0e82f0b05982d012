// The UI canvas and the UI manager as the booted game has them.
#include <memory>

#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/ZRDirector.h"
#include "ui/UIConfig.h"
#include "ui/ZRUICanvas.h"
#include "ui/ZRUIEvent.h"
#include "ui/ZRUIMananger.h"

namespace {

using gametest::GameTest;
using Zarn::ZRDirector;

// Counts calls through a pointer to the test's own int, because the manager owns the controller
// and destroys it. The int has to outlive the controller.
class CountingCtrl : public Zarn::ZRUIBaseCtrl {
public:
  explicit CountingCtrl(int* shows) : m_shows(shows) {}
  bool Show() override {
    ++*m_shows;
    return true;
  }

private:
  int* m_shows;
};

// A null canvas stays null through the cast, so a caller asserts on the result before using it.
Zarn::ZRUICanvas* UICanvas() { return static_cast<Zarn::ZRUICanvas*>(ZRDirector::SP().ZRUICanvas()); }

TEST_F(GameTest, DirectorKeepsOneUICanvasOnEachScenesMainCamera) {
  ASSERT_EQ(BootGame(), "");
  Frames(2);
  Zarn::ZRUICanvas* canvas = UICanvas();
  ASSERT_NE(canvas, nullptr);
  // A Ref tests false once its object is destroyed, so after the scene change it can tell a
  // surviving canvas from a new one, which a raw pointer could not.
  engine::Ref<Zarn::ZRUICanvas> kept = canvas;
  EXPECT_EQ(canvas->Camera(), ZRDirector::SP().MainCamera());
  EXPECT_EQ(canvas->Canvas()->sortingLayerName(), "ZRUILayer");
  EXPECT_EQ(canvas->Canvas()->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution(), glm::vec2(1080.f, 1920.f));
  EXPECT_EQ(scaler->matchWidthOrHeight(), ZRDirector::SP().MatchWidthOrHeight());
  // The launch filled the registry.
  EXPECT_EQ(Zarn::UIConfig::GetZRUIVo(Zarn::QNUIConfig::GuidePanel).Url, "GuidePanel");

  ZRDirector::SP().LoadScene("Sample");
  Frames(2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept.get(), UICanvas());
  ASSERT_NE(ZRDirector::SP().MainCamera(), nullptr);
  EXPECT_EQ(kept->Camera(), ZRDirector::SP().MainCamera());
}

TEST_F(GameTest, UIManagerListensOnTheBusOfEveryRun) {
  int shows = 0;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    if (run > 1) Restart();
    ASSERT_EQ(BootGame(), "");
    Zarn::ZRUIMananger& ui = Zarn::ZRUIMananger::SP();
    // What the last run registered is gone with it.
    EXPECT_EQ(ui.GetUICtrl(30), nullptr);
    ui.RegisterUICtrl(30, std::make_unique<CountingCtrl>(&shows));
    Zarn::ZREventManager::SP().ExecuteEvent(Zarn::ZRUIEvent::UIShow, {30});
    // The counter carries over while the controller is registered anew, so the totals are 1 and
    // then 2. A manager not listening on the second run's bus would leave it at 1, and a doubled
    // subscription would push it past 2.
    EXPECT_EQ(shows, run);
  }
}

}  // namespace
