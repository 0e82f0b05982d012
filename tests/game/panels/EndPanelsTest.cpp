// The win and lose panels: the level's picture, the advertisements, the ways on with their replay
// flags (each taken once), the lose panel's help ladder and the panels it adopts.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirector.h"
#include "game/config/QNEvent.h"
#include "game/inventory/BagItemPanelCtrl.h"
#include "game/panels/GameLosePanelCtrl.h"
#include "game/panels/GameUICtrl.h"
#include "game/panels/GameWinPanelCtrl.h"
#include "game/panels/TipPanelCtrl.h"
#include "sdk/RecordingAdapters.h"
#include "ui/QNUIConfig.h"

namespace panelstest {
namespace {

using Zarn::QNUIConfig;
using Zarn::ZRUIEvent;

// Installs an ad adapter that writes down every call.
std::shared_ptr<sdktest::RecordingAdsAdapter> RecordAds() {
  // The manager and the caller share one adapter, so calls made later through the manager can be
  // read from the returned object.
  auto ads = std::make_shared<sdktest::RecordingAdsAdapter>();
  Zarn::QNADSManager::Init(ads);
  return ads;
}

// The ad calls of a showing: the banner goes, the rectangle ad comes at the panel's box, then
// the interstitial.
void ExpectShowingAds(const std::vector<std::string>& calls, engine::RectTransform* box) {
  // The expected text is built from the box's real position, so it follows the layout.
  // std::to_string writes six decimals: an x of 1.5 becomes "1.500000", and the recorded call has
  // to match that character for character.
  const glm::vec3 at = box->position();
  EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner banner",
                                             "ShowBanner rect " + std::to_string(at.x) + "," + std::to_string(at.y) + " camera",
                                             "ShowInterstitial"}));
}

TEST_F(PanelsTest, WinPanelShowsTheLevelsPictureOnlyWhenOneCameAndPlacesItsAds) {
  auto* win = Controller<Zarn::GameWinPanelCtrl>(QNUIConfig::GameWinPanel);
  ASSERT_NE(win, nullptr);
  // The adapter goes in before the first showing, so the list holds that showing's ad calls from
  // the beginning.
  auto ads = RecordAds();
  auto picture = engine::Resources::Load<engine::Sprite>("UI/lose_picture");
  ASSERT_NE(picture, nullptr);

  Send(ZRUIEvent::UIShow, {QNUIConfig::GameWinPanel});
  ASSERT_TRUE(win->IsUILoaded());
  EXPECT_FALSE(win->View()->TagImg->enabled()) << "no picture from the level";
  ExpectShowingAds(ads->calls, win->View()->AdsBox.get());
  EXPECT_FALSE(win->View()->AllDoneTxt->activeSelf()) << "t1 has a next level";
  // Hiding, unlike the destroying at the end of this test, lets the next showing meet a picture
  // slot that was switched off before.
  win->Hide();

  // The enable flag is set anew on every showing.
  Send(ZRUIEvent::UIUserData, {QNUIConfig::GameWinPanel, Zarn::ZRValue::Any(picture)});
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameWinPanel});
  EXPECT_TRUE(win->View()->TagImg->enabled());
  EXPECT_EQ(win->View()->TagImg->activeSprite(), picture);
  // The picture is used up by the showing, so it cannot leak into a later one that brings none.
  EXPECT_TRUE(win->UserData().IsNull());

  // Clearing the list leaves just what the destroying causes: the rectangle ad is taken down with
  // the panel.
  ads->calls.clear();
  Send(ZRUIEvent::UIDestory, {QNUIConfig::GameWinPanel});
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner rect"}));
}

TEST_F(PanelsTest, WinPanelButtonsLeadOnOnceAndSetTheReplayFlags) {
  auto* win = Controller<Zarn::GameWinPanelCtrl>(QNUIConfig::GameWinPanel);
  // The flag is set first, so that finding it false after the tap proves that moving on cleared
  // it.
  Zarn::QNUserDataManager::SP().setIsReplay("t2", true);
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameWinPanel});
  win->View()->NextBtn->onClick().Invoke();
  win->View()->NextBtn->onClick().Invoke();  // a double tap must not skip a level
  // The replay button is tapped after the next button was already taken, and must do nothing: the
  // reset count below stays 0.
  win->View()->ResetBtn->onClick().Invoke();
  EXPECT_FALSE(Zarn::QNUserDataManager::SP().isReplay("t2"));
  EXPECT_EQ(Zarn::LevelManager::SP().CurLevelVo()->ID, "t2");
  // Two taps on the next button, one level created.
  EXPECT_EQ(commands.created, 1);
  EXPECT_EQ(commands.reset, 0);
  EXPECT_TRUE(win->IsUILoaded()) << "closed at the end of the frame, not at once";
  // One frame carries out the close that the tap only asked for.
  Frames(1);
  EXPECT_FALSE(win->IsUILoaded());

  // The last level: the panel says every level is done; replay marks it as a replay.
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameWinPanel});
  EXPECT_TRUE(win->View()->AllDoneTxt->activeSelf());
  EXPECT_FALSE(win->View()->TitleTxt->activeSelf());
  win->View()->ResetBtn->onClick().Invoke();
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().isReplay("t2"));
  // The count goes from 0 to 1, which also shows that the new showing accepts a tap again after
  // the previous one had used up its own.
  EXPECT_EQ(commands.reset, 1);
  Frames(1);

  Send(ZRUIEvent::UIShow, {QNUIConfig::GameWinPanel});
  win->View()->HomeBtn->onClick().Invoke();
  // The scene change and the closing of the panel are given two frames before both are checked.
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "StageScene");
  EXPECT_FALSE(win->IsUILoaded());
}

TEST_F(PanelsTest, LosePanelRetriesOnceAsAReplay) {
  auto* lose = Controller<Zarn::GameLosePanelCtrl>(QNUIConfig::GameLosePanel);
  ASSERT_NE(lose, nullptr);
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameLosePanel});
  ASSERT_TRUE(lose->IsUILoaded());
  // Three taps arrive before a frame has passed, and the first one decides. The reset count is
  // therefore 1 and not 2, and the home tap leaves the active scene as it was.
  lose->View()->ResetBtn->onClick().Invoke();
  lose->View()->ResetBtn->onClick().Invoke();
  lose->View()->HomeBtn->onClick().Invoke();
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().isReplay("t1"));
  EXPECT_EQ(commands.reset, 1);
  Frames(1);
  EXPECT_FALSE(lose->IsUILoaded());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "PanelsTest") << "home was not taken after retry";
}

TEST_F(PanelsTest, LosePanelHintButtonClimbsTheHelpLadder) {
  // One row is one tap on the hint button. An empty `watched` means no video outcome is supplied,
  // false a video closed early, true one watched to its end.
  struct Case {
    const char* name;
    bool tip, answer;
    std::optional<bool> watched;
    int videos;
    int opened;  // the panel shown, 0 none
  };
  const Case cases[] = {
      {"answer unlocked: no video", true, true, std::nullopt, 0, QNUIConfig::AnswerPanel},
      {"video closed early", false, false, false, 1, 0},
      {"first video: the hint", false, false, true, 1, QNUIConfig::TipPanel},
      {"hint unlocked: the answer", true, false, true, 1, QNUIConfig::AnswerPanel},
  };
  auto* lose = Controller<Zarn::GameLosePanelCtrl>(QNUIConfig::GameLosePanel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own progress, named by its index in the table, from "PanelsTest_0" to
    // "PanelsTest_3". Without this the unlocks of the first case would still hold in the second,
    // which expects none.
    Zarn::QNUserDataManager::SP().Init("PanelsTest_" + std::to_string(&c - cases));
    if (c.tip) Zarn::QNUserDataManager::SP().ChangeLevelDataTip("t1");
    if (c.answer) Zarn::QNUserDataManager::SP().ChangeLevelDataAnswer("t1");
    // The outcome has to be in place before the tap, since the results are checked straight after
    // it with no frame in between.
    FakeAds& ads = InstallAds();
    ads.outcome = c.watched;
    Send(ZRUIEvent::UIShow, {QNUIConfig::GameLosePanel});
    // Recording begins after the lose panel is up, so its own show message stays out of the list.
    Record({ZRUIEvent::UIShow});
    lose->View()->TipBtn->onClick().Invoke();
    EXPECT_EQ(ads.rewardedShows, c.videos);
    // A case that opens nothing expects an empty list, not a show message with id 0.
    const std::vector<Sent> expected = c.opened ? std::vector<Sent>{{"ZRUIShow", {c.opened}}} : std::vector<Sent>{};
    EXPECT_EQ(Asked(), expected);
    const auto data = Zarn::QNUserDataManager::SP().GetLevelData("t1");
    // A watched video unlocks one step, never both. With nothing unlocked, `watched` true gives a
    // hint and no answer; with the hint already there, the same video gives the answer.
    EXPECT_EQ(data->IsTip, c.tip || c.watched.value_or(false));
    EXPECT_EQ(data->IsAnswer, c.answer || (c.tip && c.watched.value_or(false)));
    // The recording ends here, because the next case shows the lose panel before it calls Record()
    // itself.
    Zarn::ZREventManager::SP().RemoveAllEvent(this);
    // The panel is destroyed and a frame run, so the next case starts with a newly built panel
    // whose button has not been used.
    Send(ZRUIEvent::UIDestory, {QNUIConfig::GameLosePanel});
    Frames(1);
  }
}

TEST_F(PanelsTest, LosePanelRectangleAdComesBackAtItsBoxAndGoesWithThePanel) {
  auto ads = RecordAds();
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameLosePanel});
  auto* lose = Controller<Zarn::GameLosePanelCtrl>(QNUIConfig::GameLosePanel);
  ExpectShowingAds(ads->calls, lose->View()->AdsBox.get());
  // Index 1 is the rectangle ad's call, between the hidden banner and the interstitial. It is kept
  // as the reference for both returns of the ad further down.
  const std::string shownAt = ads->calls[1];
  ads->calls.clear();
  // Asking for the ad again repeats the same placement and nothing else: no second interstitial
  // and no banner call.
  Send(Zarn::QNEvent::ShowRectADS);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{shownAt}));

  // The hint panel over it hides the rectangle ad; closing the hint brings it back in its box.
  ads->calls.clear();
  Send(ZRUIEvent::UIShow, {QNUIConfig::TipPanel});
  // Only the last call is compared, so other ad calls made while the hint opens are allowed before
  // it.
  EXPECT_EQ(ads->calls.back(), "HideBanner rect");
  ads->calls.clear();
  Controller<Zarn::TipPanelCtrl>(QNUIConfig::TipPanel)->View()->CloseView();
  ASSERT_FALSE(ads->calls.empty());
  EXPECT_EQ(ads->calls.back(), shownAt);
  // A hide among these calls would mean the ad was taken down again while the hint was closing.
  EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "HideBanner rect"), 0);
  ads->calls.clear();
  Send(ZRUIEvent::UIDestory, {QNUIConfig::GameLosePanel});
  // This message comes after the destroying, so the single hide expected below shows that it had
  // no effect.
  Send(Zarn::QNEvent::ShowRectADS);
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner rect"})) << "a destroyed panel no longer listens";
}

TEST_F(PanelsTest, LosePanelAdoptsPanelsOnlyOnceTheHudIsGone) {
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameLosePanel});
  // Both transforms are taken while both panels stand, as the two possible parents to compare
  // with.
  engine::Transform* hud = Controller<Zarn::GameUICtrl>(QNUIConfig::GameUI)->View()->transform();
  engine::Transform* lose = Controller<Zarn::GameLosePanelCtrl>(QNUIConfig::GameLosePanel)->View()->transform();
  // Creates an object with a view on it, offers it on the bus and returns its parent at once, so
  // adoption has to happen while the message is being sent. The cast makes the message carry a
  // base view pointer instead of a pointer to the concrete type.
  auto announce = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    Send(Zarn::QNEvent::QNUI_GameUI_AddChild, {static_cast<Zarn::ZRUIBaseView*>(go->AddComponent<Zarn::GameUI>())});
    return go->transform()->parent();
  };
  // Both answer; the HUD, older on the bus, hears it last and keeps the panel.
  EXPECT_EQ(announce("WhileHud"), hud);
  // With the HUD destroyed, the lose panel's answer is no longer overruled, and the same offer
  // ends under it.
  Send(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
  EXPECT_EQ(announce("AfterHud"), lose);
}

TEST_F(PanelsTest, ItemPanelWithoutAHudStandsOnTheUICanvas) {
  // The row has an ID but no picture name; the test is about where the panel ends up, not what it
  // shows.
  Zarn::BagItemVo row;
  row.ID = 1;
  // Capturing starts before the showing, because the missing parent is reported while the panel is
  // being shown.
  engine::LogCapture log;
  Send(ZRUIEvent::UIUserData, {QNUIConfig::BagItemPanel, Zarn::ZRValue::Any(row)});
  Send(ZRUIEvent::UIShow, {QNUIConfig::BagItemPanel});
  auto* item = Controller<Zarn::BagItemPanelCtrl>(QNUIConfig::BagItemPanel);
  ASSERT_TRUE(item->IsUILoaded());
  EXPECT_EQ(item->View()->gameObject()->parentObject(), Zarn::ZRDirector::SP().ZRUICanvas()->gameObject());
  EXPECT_TRUE(log.Contains("no HUD adopted"));
}

}  // namespace
}  // namespace panelstest
