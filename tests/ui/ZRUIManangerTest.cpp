/*
 * Drives panel controllers by bus events and checks which hooks run, in what order, and what state
 * they leave. An event's first argument is the panel id; the manager passes the event to the
 * controller registered under it, which loads a view from its template and puts it on the canvas.
 * Recording controllers write their hooks to the fixture's log, which grows through a test, so an
 * expected list covers everything since the start or the last clear. Views destroyed by event are
 * freed later, so a test runs the pending destroys before it expects a Ref to be dead.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "UiFrameworkFixture.h"
#include "engine/core/Log.h"
#include "ui/ZRUIEvent.h"

namespace uifw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Zarn::ZRUIEvent;

constexpr int kHud = 1;

TEST_F(UiFrameworkTest, ShowOfANeverLoadedPanelLoadsAndShowsItInOneCall) {
  Zarn::ZRUICanvas* canvas = MakeUICanvas();
  HudCtrl* hud = Register<HudCtrl>(kHud, "TestHud", 0);

  // Loading completes inside this call. No frame is run before the checks, and the controller
  // reports the view as loaded at once.
  Send(ZRUIEvent::UIShow, {kHud});
  EXPECT_THAT(log, ElementsAre("TestHud:created", "TestHud:showed"));
  ASSERT_TRUE(hud->IsUILoaded());
  EXPECT_TRUE(hud->IsShow());
  EXPECT_EQ(hud->View()->gameObject()->parentObject(), canvas->gameObject());
  EXPECT_THAT(canvas->Views(), ElementsAre(hud->View()));

  // Shown again: the view's Show and the hook run again, nothing is loaded twice.
  HudView* view = hud->View();
  Send(ZRUIEvent::UIShow, {kHud});
  EXPECT_THAT(log, ElementsAre("TestHud:created", "TestHud:showed", "TestHud:showed"));
  EXPECT_EQ(hud->View(), view);
  // A second attach of the same view would show up here as a second entry.
  EXPECT_EQ(canvas->Views().size(), 1u);
}

TEST_F(UiFrameworkTest, CreateLoadsWithoutShowingAndALaterShowIsImmediate) {
  MakeUICanvas();
  HudCtrl* hud = Register<HudCtrl>(kHud, "TestHud", 0);
  Send(ZRUIEvent::UICreate, {kHud});
  // The created hook belongs to loading and not to showing, so the later show adds only "showed".
  EXPECT_THAT(log, ElementsAre("TestHud:created"));
  EXPECT_TRUE(hud->IsUILoaded());
  EXPECT_FALSE(hud->IsShow());
  HudView* view = hud->View();

  Send(ZRUIEvent::UIShow, {kHud});
  EXPECT_THAT(log, ElementsAre("TestHud:created", "TestHud:showed"));
  EXPECT_EQ(hud->View(), view);
}

TEST_F(UiFrameworkTest, HideActsOnlyOnAPanelShownOrWanted) {
  MakeUICanvas();
  HudCtrl* hud = Register<HudCtrl>(kHud, "TestHud", 0);

  // Never shown, then loaded but not shown: no hide at all.
  Send(ZRUIEvent::UIHide, {kHud});
  Send(ZRUIEvent::UICreate, {kHud});
  Send(ZRUIEvent::UIHide, {kHud});
  // The one entry comes from UICreate. A hide that ran on either earlier send would have added
  // "hided".
  EXPECT_THAT(log, ElementsAre("TestHud:created"));

  Send(ZRUIEvent::UIShow, {kHud});
  Send(ZRUIEvent::UIHide, {kHud});
  EXPECT_THAT(log, ElementsAre("TestHud:created", "TestHud:showed", "TestHud:hided"));
  EXPECT_FALSE(hud->IsShow());
  // Hiding deactivates the object and keeps it loaded, which is why the next show can bring the
  // same view back.
  EXPECT_FALSE(hud->View()->gameObject()->activeSelf());

  // Shown again from the canvas: the same object comes back.
  HudView* view = hud->View();
  Send(ZRUIEvent::UIShow, {kHud});
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(hud->View(), view);
}

TEST_F(UiFrameworkTest, UserDataReachesShowedAndDestroyClearsIt) {
  Zarn::ZRUICanvas* canvas = MakeUICanvas();
  HudCtrl* hud = Register<HudCtrl>(kHud, "TestHud", 0);

  // Destroying a panel that was never loaded does nothing.
  Send(ZRUIEvent::UIDestory, {kHud});
  EXPECT_THAT(log, IsEmpty());

  // Sent before the view exists: the controller keeps the data through loading, so the showed hook
  // can already read it.
  Send(ZRUIEvent::UIUserData, {kHud, "level 3"});
  Send(ZRUIEvent::UIShow, {kHud});
  EXPECT_EQ(hud->dataAtShow, "level 3");
  engine::Ref<HudView> first = hud->View();

  Send(ZRUIEvent::UIDestory, {kHud});
  EXPECT_THAT(log, ElementsAre("TestHud:created", "TestHud:showed", "TestHud:destoryed"));
  // The controller's state is cleared and the view is off the canvas as soon as the event returns.
  // Only the object itself waits for ProcessPendingDestroys.
  EXPECT_TRUE(hud->UserData().IsNull());
  EXPECT_FALSE(hud->IsUILoaded());
  EXPECT_FALSE(hud->IsShow());
  EXPECT_THAT(canvas->Views(), IsEmpty());
  engine::ProcessPendingDestroys();
  EXPECT_FALSE(first);

  // The controller loads a fresh view next time.
  Send(ZRUIEvent::UIShow, {kHud});
  ASSERT_TRUE(hud->IsUILoaded());
  // The recorder held "level 3" from the first show, so this proves both that the hook ran again
  // and that the old data did not come back.
  EXPECT_EQ(hud->dataAtShow, "");
  EXPECT_THAT(canvas->Views(), ElementsAre(hud->View()));
}

TEST_F(UiFrameworkTest, ViewDestroyedFromOutsideLeavesThePanelNotLoaded) {
  Zarn::ZRUICanvas* canvas = MakeUICanvas();
  HudCtrl* hud = Register<HudCtrl>(kHud, "TestHud", 0);
  Send(ZRUIEvent::UIShow, {kHud});
  ASSERT_TRUE(hud->IsUILoaded());

  // No event is sent here. The view's own destruction has to reach the controller, which runs its
  // destoryed hook and counts as not loaded, so the next show loads a new view.
  engine::DestroyImmediate(hud->View()->gameObject());
  EXPECT_FALSE(hud->IsUILoaded());
  EXPECT_FALSE(hud->IsShow());
  EXPECT_THAT(canvas->Views(), IsEmpty());
  EXPECT_EQ(log.back(), "TestHud:destoryed");

  Send(ZRUIEvent::UIShow, {kHud});
  EXPECT_TRUE(hud->IsUILoaded());
  EXPECT_THAT(canvas->Views(), ElementsAre(hud->View()));
}

TEST_F(UiFrameworkTest, DestroyAllDestroysEveryLoadedView) {
  Zarn::ZRUICanvas* canvas = MakeUICanvas();
  HudCtrl* hud = Register<HudCtrl>(kHud, "TestHud", 0);
  WinCtrl* win = Register<WinCtrl>(3, "TestWin", 10);
  Register<HudCtrl>(9, "TestGuide", 1);  // never loaded
  Send(ZRUIEvent::UIShow, {kHud});
  Send(ZRUIEvent::UIShow, {3});

  Send(ZRUIEvent::UIDestoryAll);
  EXPECT_FALSE(hud->IsUILoaded());
  EXPECT_FALSE(win->IsUILoaded());
  EXPECT_THAT(canvas->Views(), IsEmpty());
  // Counting one entry instead of comparing the whole log leaves open the order in which the two
  // loaded views are destroyed.
  EXPECT_EQ(std::count(log.begin(), log.end(), "TestGuide:destoryed"), 0);
}

TEST_F(UiFrameworkTest, EventsForUnknownIdsOrWithoutAnIdAreIgnored) {
  MakeUICanvas();
  Register<HudCtrl>(kHud, "TestHud", 0);
  for (std::string_view tag : {ZRUIEvent::UICreate, ZRUIEvent::UIShow, ZRUIEvent::UIHide, ZRUIEvent::UIDestory,
                               ZRUIEvent::UIUserData}) {
    Send(tag, {42});
    // Text is not converted to an id: panel 1 is registered, so a conversion would leave a hook in
    // the log.
    Send(tag, {"1"});
    Send(tag);
  }
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(UiFrameworkTest, LinkAdoptsASceneViewWithoutShowedAndDropsTheOldView) {
  Zarn::ZRUICanvas* canvas = MakeUICanvas();
  HudCtrl* hud = Register<HudCtrl>(kHud, "TestHud", 0);
  Send(ZRUIEvent::UIShow, {kHud});
  engine::Ref<HudView> loaded = hud->View();

  engine::GameObject* placed = engine::CreateUIObject("PlacedHud");
  auto* placedView = placed->AddComponent<HudView>();
  // Linking replaces the loaded view: the old one is destroyed first, then created runs for the
  // placed one. The panel counts as shown although showed does not run a second time.
  hud->Link(placed);
  EXPECT_EQ(hud->View(), placedView);
  EXPECT_TRUE(hud->IsShow());
  EXPECT_EQ(placedView->Ctrl(), hud);
  EXPECT_EQ(placedView->UIID(), kHud);
  EXPECT_THAT(log, ElementsAre("TestHud:created", "TestHud:showed", "TestHud:destoryed", "TestHud:created"));
  // The linked view stays where the scene put it and is not added to the canvas's views, while the
  // old view has been taken off.
  EXPECT_THAT(canvas->Views(), IsEmpty());
  engine::ProcessPendingDestroys();
  EXPECT_FALSE(loaded);

  // The close button's path: the view asks for its panel to be hidden.
  placedView->CloseView();
  EXPECT_EQ(log.back(), "TestHud:hided");
  EXPECT_FALSE(placed->activeSelf());
}

TEST_F(UiFrameworkTest, BadTemplatesAreContentErrorsAndLeaveThePanelRetryable) {
  MakeUICanvas();
  struct Case {
    const char* url;
    const char* expected;  // part of the content error
  };
  const Case cases[] = {
      {"Missing", "Resources/Missing.prefab.json"},
      {"NoView", "has no view"},
      {"Broken", "m_uiID"},
  };
  int uiid = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    engine::LogCapture capture;
    // Counting up gives the cases ids 21, 22 and 23, so none of them replaces the controller of
    // the one before.
    HudCtrl* ctrl = Register<HudCtrl>(++uiid, c.url, 0);
    Send(ZRUIEvent::UIShow, {uiid});
    EXPECT_TRUE(capture.Contains(c.expected));
    EXPECT_FALSE(ctrl->IsUILoaded());
    // Neither loaded nor still loading is the state from which another show can try again.
    EXPECT_FALSE(ctrl->IsLoadingRes());
    // A template that fails part of the way must not leave an object of its name in the scene.
    EXPECT_EQ(engine::GameObject::Find(c.url), nullptr);
  }
  EXPECT_THAT(log, IsEmpty());
}

// Listens on the bus both through its base and directly with itself as the target.
class ListeningCtrl : public Zarn::ZRUICtrlTemplate<HudView> {
public:
  // Both handlers capture this, so they must leave the bus together with the controller. Ping is
  // registered through the base class, Pong directly with the controller as its target, so the
  // test covers both ways of removal. The bus has to be in place before the controller is built.
  ListeningCtrl(Zarn::ZRUIVo vo, int* hits) : ZRUICtrlTemplate(std::move(vo)), m_hits(hits) {
    ListenEvent("Ping", [this](std::string_view, const Zarn::ZREventArgs&) { ++*m_hits; });
    Zarn::ZREventManager::SP().AddEvent(
        "Pong", [this](std::string_view, const Zarn::ZREventArgs&) { ++*m_hits; }, this);
  }

private:
  // Points to the test's counter, which is still read after the controller is gone.
  int* m_hits;
};

TEST_F(UiFrameworkTest, AControllersBusHandlersGoWithIt) {
  int hits = 0;
  Zarn::ZRUIMananger& ui = Zarn::ZRUIMananger::SP();
  ui.RegisterUICtrl(5, std::make_unique<ListeningCtrl>(Zarn::ZRUIVo::Create(5, "TestHud", 0, false), &hits));
  Send("Ping");
  Send("Pong");
  EXPECT_EQ(hits, 2);

  ui.RemoveUICtrl(5);
  EXPECT_EQ(ui.GetUICtrl(5), nullptr);
  Send("Ping");
  Send("Pong");
  // Still 2, one for each event sent before the removal; a handler left on the bus would have
  // raised it.
  EXPECT_EQ(hits, 2);
}

TEST_F(UiFrameworkTest, ViewsOfReplacedOrForgottenControllersNeverCallBack) {
  Zarn::ZRUICanvas* canvas = MakeUICanvas();
  HudCtrl* first = Register<HudCtrl>(kHud, "TestHud", 0);
  Send(ZRUIEvent::UIShow, {kHud});
  engine::Ref<HudView> firstView = first->View();

  // Registered again under the same id: the old controller's view goes with it.
  engine::LogCapture capture;
  // Registering again destroys the first controller, so from here on the test uses only the Ref to
  // its view and no longer the pointer first.
  HudCtrl* second = Register<HudCtrl>(kHud, "TestHud", 0);
  EXPECT_EQ(Zarn::ZRUIMananger::SP().GetUICtrl(kHud), second);
  EXPECT_TRUE(capture.Contains("registered already"));
  engine::ProcessPendingDestroys();
  EXPECT_FALSE(firstView);

  // The manager forgets its controllers while a view lives on: destroying that view later
  // reaches no controller.
  Send(ZRUIEvent::UIShow, {kHud});
  engine::Ref<HudView> secondView = second->View();
  // Unlike a replacement, Reset leaves the view alive and only cuts its link to the controller.
  Zarn::ZRUIMananger::SP().Reset();
  ASSERT_TRUE(secondView);
  EXPECT_EQ(secondView->Ctrl(), nullptr);
  // Emptied so that the final check sees only hooks caused by destroying the view.
  log.clear();
  engine::DestroyImmediate(secondView->gameObject());
  EXPECT_THAT(log, IsEmpty());
  // The view leaves the canvas even though it no longer has a controller.
  EXPECT_THAT(canvas->Views(), IsEmpty());
}

}  // namespace
}  // namespace uifw
