// The hint and answer panels: the three help states, the unlocks behind videos, paging, the
// player's language, a level without help rows, and taps that must not count twice.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HelpFixture.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/panels/AnswerPanelCtrl.h"
#include "game/panels/GameUICtrl.h"
#include "game/panels/PanelHelpers.h"
#include "game/panels/TipPanelCtrl.h"
#include "sdk/QNAnalysis.h"
#include "sdk/RecordingAdapters.h"
#include "ui/QNUIConfig.h"
#include "ui/widgets/ZRImageGray.h"

namespace panelstest {
namespace {

using Zarn::QNUIConfig;
using Zarn::ZRUIEvent;

// Reads each help panel as a short string, so one comparison covers all its parts, and a part
// shown by mistake fails the test just like a missing one.
class HelpPanelsTest : public HelpTest {
protected:
  void SetUp() override {
    HelpTest::SetUp();
    // The hint panel stands inside the HUD, so the HUD has to be open before a test opens the
    // panel.
    Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
    tip = Controller<Zarn::TipPanelCtrl>(QNUIConfig::TipPanel);
    answer = Controller<Zarn::AnswerPanelCtrl>(QNUIConfig::AnswerPanel);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(answer, nullptr);
    // A new recorder for every test, so a test can compare the complete list of analytics calls.
    analysis = std::make_shared<sdktest::RecordingAnalysisAdapter>();
    Zarn::QNAnalysis::Init(analysis);
  }

  Zarn::TipPanel* OpenTip() {
    Send(ZRUIEvent::UIShow, {QNUIConfig::TipPanel});
    return tip->View();
  }
  Zarn::AnswerPanel* OpenAnswer() {
    Send(ZRUIEvent::UIShow, {QNUIConfig::AnswerPanel});
    return answer->View();
  }
  // Which of hint text, unlock-hint, unlock-answer and show-answer the hint panel shows.
  std::string TipState() const {
    // The words come in a fixed order, each with a trailing space, which the expected strings must
    // include. A level with nothing unlocked reads "getTip getAnswer(grey) ".
    Zarn::TipPanel* v = tip->View();
    std::string s;
    if (ShownGo(v->tipBox)) s += "text ";
    if (Shown(v->getTipBtn)) s += "getTip ";
    if (Shown(v->getAnswerBtn)) s += v->getAnswerBtn->interactable() ? "getAnswer " : "getAnswer(grey) ";
    if (Shown(v->showAnswerBtn)) s += "showAnswer ";
    if (ShownGo(v->noTipTxt)) s += "none ";
    return s;
  }
  // Page (1-based), and which page buttons show.
  std::string AnswerState() const {
    Zarn::AnswerPanel* v = answer->View();
    // The controller counts pages from 0, so the first of two pages reads "1 next" and the second
    // "2 pre".
    std::string s = std::to_string(answer->Page() + 1);
    if (Shown(v->PreBtn)) s += " pre";
    if (Shown(v->NextBtn)) s += " next";
    return s;
  }

  Zarn::TipPanelCtrl* tip = nullptr;
  Zarn::AnswerPanelCtrl* answer = nullptr;
  std::shared_ptr<sdktest::RecordingAnalysisAdapter> analysis;
};

TEST_F(HelpPanelsTest, FreshLevelOffersOnlyTheHintAndTheAnswerButtonIsGreyAndInert) {
  FakeAds& ads = InstallAds();
  Zarn::TipPanel* view = OpenTip();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform()->parent(), Controller<Zarn::GameUICtrl>(QNUIConfig::GameUI)->View()->transform())
      << "the hint panel stands inside the HUD";
  EXPECT_EQ(TipState(), "getTip getAnswer(grey) ");
  for (auto* gray : view->getAnswerBtn->gameObject()->GetComponentsInChildren<Zarn::ZRImageGray>()) EXPECT_TRUE(gray->IsGray());
  // No outcome is set on the ads; what counts is that this tap does not even ask for a video.
  view->getAnswerBtn->onClick().Invoke();
  EXPECT_EQ(ads.rewardedShows, 0) << "the grey button asks for no video";
  EXPECT_FALSE(Zarn::QNUserDataManager::SP().GetLevelData("t1")->IsAnswer);
}

TEST_F(HelpPanelsTest, VideosUnlockTheHintThenTheAnswerWhichOpensOnItsFirstPage) {
  FakeAds& ads = InstallAds();
  Zarn::TipPanel* view = OpenTip();

  ads.outcome = false;  // closed before the end: nothing, and no analytics for the hint
  view->getTipBtn->onClick().Invoke();
  EXPECT_EQ(TipState(), "getTip getAnswer(grey) ");
  EXPECT_TRUE(analysis->calls.empty());

  ads.outcome = true;
  view->getTipBtn->onClick().Invoke();
  // The open panel has to change in place: the hint text takes the place of its button, and the
  // answer button loses its grey.
  EXPECT_EQ(TipState(), "text getAnswer ");
  EXPECT_EQ(view->tipTxt->text(), "Look under the mat.");
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().GetLevelData("t1")->IsTip);
  for (auto* gray : view->getAnswerBtn->gameObject()->GetComponentsInChildren<Zarn::ZRImageGray>()) EXPECT_FALSE(gray->IsGray());

  ads.outcome = false;
  view->getAnswerBtn->onClick().Invoke();
  // This is the only entry so far: neither the abandoned nor the watched hint video added one,
  // while the abandoned answer video does.
  EXPECT_EQ(analysis->calls, (std::vector<std::string>{"onFaild 观看视频 未看完视频"}));
  EXPECT_FALSE(Zarn::QNUserDataManager::SP().GetLevelData("t1")->IsAnswer);
  EXPECT_TRUE(IsShown(QNUIConfig::TipPanel));

  ads.outcome = true;
  // Both messages are recorded to check their order: the hint panel is asked to hide before the
  // answer panel is asked to show.
  Record({ZRUIEvent::UIHide, ZRUIEvent::UIShow});
  view->getAnswerBtn->onClick().Invoke();
  EXPECT_EQ(analysis->calls.back(), "onCompleted 观看视频");
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().GetLevelData("t1")->IsAnswer);
  EXPECT_EQ(Asked(), (std::vector<Sent>{{"ZRUIHide", {QNUIConfig::TipPanel}}, {"ZRUIShow", {QNUIConfig::AnswerPanel}}}));
  EXPECT_FALSE(IsShown(QNUIConfig::TipPanel));
  ASSERT_TRUE(IsShown(QNUIConfig::AnswerPanel));
  EXPECT_EQ(AnswerState(), "1 next");
  EXPECT_EQ(answer->View()->TipText->text(), "Slide the mat.");
  EXPECT_EQ(answer->View()->TipImg->activeSprite(), engine::Resources::Load<engine::Sprite>("Answer/answer_s1_1"));

  // From now on the hint panel leads to the answer with no video.
  answer->View()->CloseView();
  OpenTip();
  EXPECT_EQ(TipState(), "text showAnswer ");
  view->showAnswerBtn->onClick().Invoke();
  EXPECT_TRUE(IsShown(QNUIConfig::AnswerPanel));
  // Four videos in all: the hint's abandoned and watched ones, then the same two for the answer.
  // The last tap added none.
  EXPECT_EQ(ads.rewardedShows, 4);
}

TEST_F(HelpPanelsTest, AnswerPagesKeepTheirPageWhileTheHudLives) {
  // Both unlocks are written straight into the progress, so no video is needed to reach the pages.
  Zarn::QNUserDataManager::SP().ChangeLevelDataTip("t1");
  Zarn::QNUserDataManager::SP().ChangeLevelDataAnswer("t1");
  Zarn::AnswerPanel* view = OpenAnswer();
  EXPECT_EQ(AnswerState(), "1 next");
  view->NextBtn->onClick().Invoke();
  EXPECT_EQ(AnswerState(), "2 pre");
  EXPECT_EQ(view->TipText->text(), "Use the key.");
  EXPECT_EQ(view->PageTxt->text(), "2 / 2");
  // The next button is hidden on the last page, so the controller is called directly to try to go
  // beyond it.
  answer->onClickNextBtn();  // past the end: stays on the last page
  EXPECT_EQ(AnswerState(), "2 pre");

  view->CloseView();
  OpenAnswer();
  EXPECT_EQ(AnswerState(), "2 pre") << "reopened on the page it was left on";
  view->PreBtn->onClick().Invoke();
  EXPECT_EQ(AnswerState(), "1 next");

  // A new level brings a new HUD and with it a panel on its first page.
  view->NextBtn->onClick().Invoke();
  // The panel was just left on page 2, so the "1" found later cannot be a page that happened to be
  // kept.
  Send(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
  Frames(1);  // the HUD and the panels inside it go at the end of the frame
  Play("t2");
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
  // The view is fetched again, because the earlier one went with the old HUD.
  view = OpenAnswer();
  EXPECT_EQ(AnswerState(), "1") << "one page: no page buttons";
  EXPECT_FALSE(Shown(view->PageTxt));
  EXPECT_EQ(view->TipText->text(), "Shake it.");
}

TEST_F(HelpPanelsTest, TextsInThePlayersLanguageFallBackToEnglish) {
  // The override is set before either panel is opened, so their texts are chosen in this language
  // from the start.
  engine::Application::SetSystemLanguageOverride(engine::SystemLanguage::Korean);
  Zarn::QNUserDataManager::SP().ChangeLevelDataTip("t1");
  Zarn::QNUserDataManager::SP().ChangeLevelDataAnswer("t1");
  EXPECT_EQ(OpenTip()->tipTxt->text(), "매트 밑을 보세요.");
  EXPECT_EQ(tip->View()->tipTxt->language(), "ko");
  Zarn::AnswerPanel* view = OpenAnswer();
  EXPECT_EQ(view->TipText->text(), "매트를 치우세요.");
  view->NextBtn->onClick().Invoke();
  EXPECT_EQ(view->TipText->text(), "Use the key.") << "a page without \"ko\" shows its \"en\" text";
  // The label's language is that of the text actually shown, not the player's, so it changes from
  // "ko" to "en" with the page.
  EXPECT_EQ(view->TipText->language(), "en");
}

TEST_F(HelpPanelsTest, LevelWithoutHelpRowsSaysSoAndSellsNothing) {
  FakeAds& ads = InstallAds();
  // Any video asked for would succeed, so a sale made by mistake would reach the count checked at
  // the end.
  ads.outcome = true;
  Zarn::QNUserDataManager::SP().ChangeLevelDataTip("t1");
  OpenTip();  // t1's hint text, which t3 must not show
  tip->View()->CloseView();
  Send(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
  Frames(1);
  // The old HUD and its panels are gone before the level changes, so the new panels are built for
  // "t3".
  Play("t3");
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
  Zarn::TipPanel* view = OpenTip();
  EXPECT_EQ(TipState(), "none ");
  EXPECT_EQ(view->tipTxt->text(), "");
  Zarn::AnswerPanel* pages = OpenAnswer();
  EXPECT_TRUE(ShownGo(pages->noPageTxt));
  EXPECT_FALSE(Shown(pages->TipImg));
  // With no pages at all the page index still rests at 0, which reads "1" with no page buttons.
  EXPECT_EQ(AnswerState(), "1");
  EXPECT_EQ(ads.rewardedShows, 0);
}

TEST_F(HelpPanelsTest, SecondTapWhileAVideoShowsAsksForNoSecondVideo) {
  FakeAds& ads = InstallAds();  // no outcome: the video is still showing
  Zarn::TipPanel* view = OpenTip();
  view->getTipBtn->onClick().Invoke();
  view->getTipBtn->onClick().Invoke();
  // The HUD's own hint button is tapped as well, so a video begun in the hint panel has to block
  // requests from other panels too.
  Controller<Zarn::GameUICtrl>(QNUIConfig::GameUI)->View()->TipBtn->onClick().Invoke();
  EXPECT_EQ(ads.rewardedShows, 1);
  // Ends the first video by hand with a watched outcome, since the installed ads report none.
  Send(Zarn::QNADSManager::RewardedVideoOver_ADS, {true});
  EXPECT_EQ(TipState(), "text getAnswer ");
  view->getAnswerBtn->onClick().Invoke();
  EXPECT_EQ(ads.rewardedShows, 2) << "once the first video is over the next one may be asked for";

  // A video whose outcome never came does not leave the button dead: a tap a while later asks
  // again.
  Frames(int(Zarn::kRepeatTapSeconds * 60) + 10);
  // The wait is counted in frames at 60 a second with 10 to spare: a pause of 2 seconds would give
  // 130 frames. No end message is sent for the second video, so the passing of time alone has to
  // free the button.
  view->getAnswerBtn->onClick().Invoke();
  EXPECT_EQ(ads.rewardedShows, 3);
}

TEST_F(HelpPanelsTest, ShowingAnOpenPanelAgainDoesNotRestartIt) {
  Zarn::TipPanel* view = OpenTip();
  EXPECT_EQ(view->box->localScale().x, 0.f) << "the body pops in from nothing";
  // Enough frames for the pop to finish, so the full scale is the state that the second showing
  // must leave alone.
  Frames(40);
  EXPECT_FLOAT_EQ(view->box->localScale().x, 1.f);
  // The panel is still open here. A restarted pop would put the scale back to 0, and with no frame
  // run since, the next check would see it.
  OpenTip();
  EXPECT_FLOAT_EQ(view->box->localScale().x, 1.f);
}

}  // namespace
}  // namespace panelstest
