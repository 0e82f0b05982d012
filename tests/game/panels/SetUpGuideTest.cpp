// The settings panel (volume, its save, the help ladder, replay) and the guide's clock pause.
#include <string>

#include <gtest/gtest.h>

#include "HelpFixture.h"
#include "audio/ZRAudioManager.h"
#include "engine/platform/Time.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRExecuteMgr.h"
#include "game/panels/GuidePanelCtrl.h"
#include "game/panels/SetUpPanelCtrl.h"
#include "ui/QNUIConfig.h"

namespace panelstest {
namespace {

using Zarn::QNUIConfig;
using Zarn::ZRUIEvent;

// Works the settings and guide panels through their controls and bus messages, then reads the
// outcome from the user data, the audio manager, the pending save request and the engine clock.
// SetUp shows the game UI and fetches the settings controller; Open shows the panel and returns
// its view. Saves are normally deferred: SaveAsked looks at the request and SettleSave carries it
// out at once. Calling Init again under the same name rereads the stored progress, as a new run
// would.
class SetUpGuideTest : public HelpTest {
protected:
  void SetUp() override {
    HelpTest::SetUp();
    Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
    ctrl = Controller<Zarn::SetUpPanelCtrl>(QNUIConfig::SetUpPanel);
    // A fatal failure in SetUp skips the test body, so no test runs with a null controller.
    ASSERT_NE(ctrl, nullptr);
  }
  Zarn::SetUpPanel* Open() {
    Send(ZRUIEvent::UIShow, {QNUIConfig::SetUpPanel});
    // The show is handled inside Send, so the view can be read without waiting for a frame.
    return ctrl->View();
  }
  static bool SaveAsked() { return Zarn::ZRExecuteMgr::SP().IsRequested(Zarn::QNExecuteTag::SaveUserData); }
  static void SettleSave() { Zarn::ZRExecuteMgr::SP().ExecuteImmediateHandler(Zarn::QNExecuteTag::SaveUserData); }

  Zarn::SetUpPanelCtrl* ctrl = nullptr;
};

TEST_F(SetUpGuideTest, OpeningShowsTheStoredVolumeAndSavesNothing) {
  // Clears any save request left by the set-up, so that a request seen later comes from the panel.
  SettleSave();
  ASSERT_EQ(Zarn::QNUserDataManager::SP().SoundVolume(), 60);
  Zarn::SetUpPanel* view = Open();
  // The volume is stored as 0 to 100 and the slider runs from 0 to 1, so 60 appears as 0.6.
  EXPECT_FLOAT_EQ(view->SoundSlider->value(), 0.6f);
  EXPECT_FALSE(view->SoundToggle->isDisable());
  // Placing the slider on opening must not count as a change by the player, or every visit would
  // end in a save.
  EXPECT_FALSE(ctrl->SoundDirty());
  view->CloseView();
  EXPECT_FALSE(SaveAsked()) << "an untouched slider writes nothing";
}

TEST_F(SetUpGuideTest, DraggingTheSliderSetsTheVolumeAndSavesOnceOnClose) {
  SettleSave();
  Zarn::SetUpPanel* view = Open();
  view->SoundSlider->setValue(0.555f);
  EXPECT_EQ(ctrl->Volume(), 55) << "truncated, not rounded";
  EXPECT_EQ(Zarn::QNUserDataManager::SP().SoundVolume(), 55);
  view->SoundSlider->setValue(0.f);
  EXPECT_EQ(Zarn::ZRAudioManager::TrySP()->MusicVolume(), 0);
  EXPECT_EQ(Zarn::ZRAudioManager::TrySP()->SoundVolume(), 0);
  EXPECT_TRUE(view->SoundToggle->isDisable()) << "the indicator shows muted";
  // IsSound is true when the sound is off: a volume of 0 sets it.
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().IsSound());
  EXPECT_FALSE(SaveAsked()) << "nothing is saved while the slider moves";
  view->CloseView();
  EXPECT_TRUE(SaveAsked());
  // One frame carries out the deferred save; the reread below depends on it having been written.
  Frames(1);
  EXPECT_FALSE(SaveAsked());

  // The next run reads the volume back from the save file.
  Zarn::QNUserDataManager::SP().Init("PanelsTest");
  EXPECT_EQ(Zarn::QNUserDataManager::SP().SoundVolume(), 0);
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().IsSound());
  Open();
  // The pointer from the first Open is still good here, since closing the panel does not destroy
  // its view.
  EXPECT_FLOAT_EQ(view->SoundSlider->value(), 0.f);
  EXPECT_TRUE(view->SoundToggle->isDisable());
}

// Destroyed with its level, or with the app sent to the background, the panel writes a volume
// change at once: the frame that would run a deferred save may never come.
TEST_F(SetUpGuideTest, VolumeIsWrittenAtOnceWhenThePanelGoesOrTheAppIsPaused) {
  SettleSave();
  Zarn::SetUpPanel* view = Open();
  view->SoundSlider->setValue(0.3f);
  // No frame runs between this call and the reread, so 30 can only be found if the pause itself
  // wrote it.
  view->OnApplicationPause(true);
  Zarn::QNUserDataManager::SP().Init("PanelsTest");
  EXPECT_EQ(Zarn::QNUserDataManager::SP().SoundVolume(), 30);

  // 20 differs from the 30 already stored, so the last check passes only if destroying the panel
  // writes again.
  view->SoundSlider->setValue(0.2f);
  Send(ZRUIEvent::UIDestory, {QNUIConfig::SetUpPanel});
  Zarn::QNUserDataManager::SP().Init("PanelsTest");
  EXPECT_EQ(Zarn::QNUserDataManager::SP().SoundVolume(), 20);
}

TEST_F(SetUpGuideTest, AnswerButtonClimbsTheHelpLadderAndClosesBehindIt) {
  struct Case {
    const char* name;
    bool tip, answer;
    // What the fake adapter reports: true for a video watched to the end, false for one closed
    // early, nullopt for no report at all.
    std::optional<bool> watched;
    int videos;
    int opened;  // the panel shown, 0 none
    bool stays;  // the settings panel is still up
  };
  const Case cases[] = {
      {"answer unlocked: no video", true, true, std::nullopt, 0, QNUIConfig::AnswerPanel, false},
      {"video closed early", false, false, false, 1, 0, true},
      {"first video: the hint", false, false, true, 1, QNUIConfig::TipPanel, false},
      {"hint unlocked: the answer", true, false, true, 1, QNUIConfig::AnswerPanel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own progress, "PanelsTest_0" to "PanelsTest_3", so what one row unlocks
    // does not reach the next.
    Zarn::QNUserDataManager::SP().Init("PanelsTest_" + std::to_string(&c - cases));
    if (c.tip) Zarn::QNUserDataManager::SP().ChangeLevelDataTip("t1");
    if (c.answer) Zarn::QNUserDataManager::SP().ChangeLevelDataAnswer("t1");
    FakeAds& ads = InstallAds();
    ads.outcome = c.watched;
    Zarn::SetUpPanel* view = Open();
    // Starts after Open, so the settings panel's own show is not among the recorded messages.
    Record({ZRUIEvent::UIShow});
    view->AnswerBtn->onClick().Invoke();
    EXPECT_EQ(ads.rewardedShows, c.videos);
    const std::vector<Sent> shown = Asked();
    const std::vector<Sent> expected = c.opened ? std::vector<Sent>{{"ZRUIShow", {c.opened}}} : std::vector<Sent>{};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(IsShown(QNUIConfig::SetUpPanel), c.stays);
    const auto data = Zarn::QNUserDataManager::SP().GetLevelData("t1");
    // A watched video unlocks one rung: the hint if it was locked, otherwise the answer. In the
    // third row IsTip becomes true and IsAnswer stays false; in the fourth both end up true.
    EXPECT_EQ(data->IsTip, c.tip || c.watched.value_or(false));
    EXPECT_EQ(data->IsAnswer, c.answer || (c.tip && c.watched.value_or(false)));
    // Without this the recorder would still be listening when the next row opens the settings
    // panel, and that show would spoil its expected list.
    Zarn::ZREventManager::SP().RemoveAllEvent(this);
    for (int id : {QNUIConfig::TipPanel, QNUIConfig::AnswerPanel, QNUIConfig::SetUpPanel}) Send(ZRUIEvent::UIHide, {id});
  }
}

TEST_F(SetUpGuideTest, ReplayRestartsTheLevelOnceAsAReplay) {
  Zarn::SetUpPanel* view = Open();
  view->ReplayBtn->onClick().Invoke();
  // No frame passes between the taps, so the second arrives before anything deferred could have
  // run.
  view->ReplayBtn->onClick().Invoke();
  EXPECT_EQ(commands.reset, 1);
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().isReplay("t1"));
}

TEST_F(SetUpGuideTest, GuideStopsGameTimeUntilItCloses) {
  Zarn::SetUpPanel* view = Open();
  view->HelpBtn->onClick().Invoke();
  auto* guide = Controller<Zarn::GuidePanelCtrl>(QNUIConfig::GuidePanel);
  ASSERT_TRUE(guide->IsUILoaded());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  guide->View()->CloseView();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);

  // Destroyed while open, and with the scale changed meanwhile: normal speed all the same.
  Send(ZRUIEvent::UIShow, {QNUIConfig::GuidePanel});
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  engine::Time::setTimeScale(0.5f);
  // Takes the destroy route instead of CloseView, with 0.5 in force rather than the guide's own 0,
  // so the guide has to set the speed itself whatever it finds.
  Send(ZRUIEvent::UIDestory, {QNUIConfig::GuidePanel});
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace panelstest
