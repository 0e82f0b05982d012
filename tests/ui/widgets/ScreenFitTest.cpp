// Screen fitting (canvas match, safe area) and scene-placed panels handed to their controllers.
#include <memory>

#include "WidgetFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ZRUIMananger.h"
#include "ui/widgets/ZRCanvasMatch.h"
#include "ui/widgets/ZRLayoutSafeArea.h"
#include "ui/widgets/ZRUILink.h"

namespace widgetstest {
namespace {

// Checks that screen geometry and director settings reach the layout components, and that
// activating a placed panel links it to a registered controller. Most checks follow directly on
// creation or activation, because the components act at that moment and need no frame.
class ScreenFitTest : public WidgetTest {
protected:
  // A rectangle stretched over a full-screen canvas, fitted to the safe area.
  Zarn::ZRLayoutSafeArea* MakeSafeArea() {
    engine::Canvas* canvas = MakeCanvas();
    engine::GameObject* go = engine::CreateUIObject("Safe", canvas->transform());
    rect = static_cast<engine::RectTransform*>(go->transform());
    // With the anchors on the canvas corners, the offsets are plain distances from those corners.
    // They are set before the component is added, since adding it already performs the first fit.
    rect->setAnchorMin({0.f, 0.f});
    rect->setAnchorMax({1.f, 1.f});
    return go->AddComponent<Zarn::ZRLayoutSafeArea>();
  }
  // Points at the rectangle of the latest MakeSafeArea call and goes stale once that canvas is
  // destroyed.
  engine::RectTransform* rect = nullptr;
};

struct SafeCase {
  int w, h;
  // Given as x, y, width and height with y counted from the bottom. For the landscape case the
  // right inset is 2340 - 100 - 2140 = 100 and the top inset 1080 - 0 - 1040 = 40, which become
  // the negative offsetMax.
  engine::Rect safe;
  glm::vec2 offsetMin, offsetMax;
};

TEST_F(ScreenFitTest, SafeAreaInsetsBecomeOffsets) {
  const SafeCase cases[] = {
      {1080, 2340, {0, 66, 1080, 2208}, {0, 66}, {0, -66}},       // notch and home bar
      {2340, 1080, {100, 0, 2140, 1040}, {100, 0}, {-100, -40}},  // landscape, uneven
      {1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {0, 0}},           // no inset
  };
  BootBare();
  for (const SafeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The screen must be set first, because the new component reads it as soon as it is added.
    backend().SetScreen(c.w, c.h, c.safe);
    Zarn::ZRLayoutSafeArea* safe = MakeSafeArea();
    // Pixels and canvas units can be compared directly because this canvas has no scaler.
    EXPECT_EQ(rect->offsetMin(), c.offsetMin);
    EXPECT_EQ(rect->offsetMax(), c.offsetMax);
    EXPECT_EQ(safe->safeArea(), c.safe);
    engine::Destroy(safe->gameObject()->parentObject());
    // Destruction takes effect at the end of a frame, so one runs before the next case builds its
    // canvas.
    Frames(1);
  }
}

TEST_F(ScreenFitTest, SafeAreaRefitsOnlyWhenTheScreenChanges) {
  BootBare();
  backend().SetScreen(1080, 2340, engine::Rect{0, 66, 1080, 2208});
  Zarn::ZRLayoutSafeArea* safe = MakeSafeArea();
  Frames(3);
  // The fit made on creation is the one counted; the three frames after it add none.
  EXPECT_EQ(safe->fitCount(), 1);
  rect->setOffsetMin({5.f, 5.f});  // an unchanged screen leaves the rectangle alone
  Frames(2);
  EXPECT_EQ(rect->offsetMin(), glm::vec2(5.f, 5.f));

  backend().SetScreen(2340, 1080, engine::Rect{66, 0, 2208, 1080});  // rotated
  Frames(1);
  EXPECT_EQ(safe->fitCount(), 2);
  // The right inset is 2340 - 66 - 2208 = 66, so both sides move in equally, and the manual offset
  // of 5 is overwritten.
  EXPECT_EQ(rect->offsetMin(), glm::vec2(66.f, 0.f));
  EXPECT_EQ(rect->offsetMax(), glm::vec2(-66.f, 0.f));
}

TEST_F(ScreenFitTest, CanvasMatchTakesTheDirectorsFit) {
  BootGame();
  engine::GameObject* go = engine::CreateUIObject("Matched");
  // Kept inactive while being assembled, so that the components start together once the scaler is
  // in place.
  go->SetActive(false);
  go->AddComponent<engine::Canvas>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  go->AddComponent<Zarn::ZRCanvasMatch>();
  go->SetActive(true);
  const auto& director = Zarn::ZRDirector::SP();
  EXPECT_EQ(scaler->uiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->screenMatchMode(), engine::ScreenMatchMode::MatchWidthOrHeight);
  // Expected values come from the director rather than constants, so the test holds when the
  // configuration changes.
  EXPECT_EQ(scaler->referenceResolution(), director.EngineConfig().ReferenceResolution());
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), director.MatchWidthOrHeight());
}

// A controller that only notes what it was linked to.
class LinkedCtrl : public Zarn::ZRUIBaseCtrl {
public:
  // Writes through the caller's pointer, so that variable must outlive the controller's
  // registration.
  explicit LinkedCtrl(engine::GameObject** linked) : m_linked(linked) {}
  void Link(engine::GameObject* sceneObject) override { *m_linked = sceneObject; }

private:
  engine::GameObject** m_linked;
};

TEST_F(ScreenFitTest, UILinkHandsTheSceneObjectToItsController) {
  BootGame();
  engine::GameObject* linked = nullptr;
  Zarn::ZRUIMananger::SP().RegisterUICtrl(42, std::make_unique<LinkedCtrl>(&linked));

  engine::GameObject* panel = engine::CreateUIObject("PlacedPanel");
  panel->SetActive(false);
  // The id has to be set while the panel is inactive, because the link is made on activation.
  panel->AddComponent<Zarn::ZRUILink>()->UIID = 42;
  panel->SetActive(true);
  EXPECT_EQ(linked, panel);

  engine::LogCapture log;
  engine::GameObject* stray = engine::CreateUIObject("StrayPanel");
  stray->SetActive(false);
  // No controller is registered under 43, so activation only logs the id.
  stray->AddComponent<Zarn::ZRUILink>()->UIID = 43;
  stray->SetActive(true);
  EXPECT_TRUE(log.Contains("UI id 43"));
  // The manager owns the controller, which still points at the local variable, so it is removed
  // before that variable goes away.
  Zarn::ZRUIMananger::SP().RemoveUICtrl(42);
}

}  // namespace
}  // namespace widgetstest
