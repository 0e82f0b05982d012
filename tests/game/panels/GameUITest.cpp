// The HUD: stage buttons and their box, touch ban, the hint button's paths, the level number,
// adopted panels and the drag layer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/config/QNEvent.h"
#include "game/level/QNHelpUtils.h"
#include "game/panels/GameUICtrl.h"
#include "game/panels/GameUILevelTxt.h"
#include "ui/QNUIConfig.h"

namespace panelstest {
namespace {

using Zarn::QNEvent;
using Zarn::QNUIConfig;
using Zarn::ZRUIEvent;

// Leaves the HUD closed after set-up, so a test can prepare progress, level or ads first. The
// helpers that read the view need OpenHud() to have run before them.
class GameUITest : public PanelsTest {
protected:
  void SetUp() override {
    PanelsTest::SetUp();
    ctrl = Controller<Zarn::GameUICtrl>(QNUIConfig::GameUI);
    ASSERT_NE(ctrl, nullptr);
  }

  Zarn::GameUI* OpenHud() {
    Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
    Zarn::GameUI* view = ctrl->View();
    // This is an EXPECT because the fatal ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_NE(view, nullptr);
    return view;
  }
  bool BoxShown() const { return ctrl->View()->StageBtnBox->activeSelf(); }
  static bool Shown(const engine::Ref<Zarn::ZRButtonScale>& b) { return b->gameObject()->activeSelf(); }
  // Tests compare this with the HUD's TipLight sprite to tell whether the hint button is lit.
  std::shared_ptr<engine::Sprite> TipPicture() const { return ctrl->View()->TipBtn->image()->activeSprite(); }

  Zarn::GameUICtrl* ctrl = nullptr;
};

TEST_F(GameUITest, StageButtonsFollowTheStagePosition) {
  Zarn::GameUI* hud = OpenHud();
  // A one-stage level never shows a stage button, not even before its position arrives.
  EXPECT_FALSE(Shown(hud->PreStageBtn));
  EXPECT_FALSE(Shown(hud->NextStageBtn));
  struct Case {
    int position;
    bool pre, next;
  };
  // The first, a middle and the last of three stages, then -1 and 7, which show neither button.
  // The HUD stays open through the loop, so the order matters too: position 2 leaves the previous
  // button on, and -1 has to switch it off again.
  const Case cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {-1, false, false}, {7, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Send(QNEvent::QNUI_GameUI_UpdateStageBtn, {c.position});
    EXPECT_EQ(Shown(hud->PreStageBtn), c.pre);
    EXPECT_EQ(Shown(hud->NextStageBtn), c.next);
  }
}

TEST_F(GameUITest, StageBoxShowsOnlyWhenEveryHideReasonIsWithdrawn) {
  OpenHud();
  const int kSwitch = Zarn::QNHelpUtils::StageVisbleBox_Switch_Mask;
  const int kCamera = Zarn::QNHelpUtils::StageVisbleBox_Camera_Mask;
  // False adds the reason named by the mask, true withdraws it. The box is visible only while no
  // reason is left.
  auto box = [](bool visible, int mask) { Send(QNEvent::QNUI_GameUI_VisbleStageBtnBox, {visible, mask}); };
  EXPECT_TRUE(BoxShown());
  box(true, kCamera);  // withdrawing a reason that is not set changes nothing
  EXPECT_TRUE(BoxShown());

  box(false, kCamera);
  box(false, kCamera);  // set twice, counted once
  box(false, kSwitch);
  // At this point both reasons were set and the switch reason is withdrawn, so the tag goes back
  // to the camera bit alone.
  box(true, kSwitch);
  EXPECT_FALSE(BoxShown()) << "the level's own reason still holds";
  EXPECT_EQ(ctrl->VisbleTag(), kCamera);
  // One withdrawal is enough although the camera reason was set twice. With a counter in place of
  // bits the box would still be hidden here.
  box(true, kCamera);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(ctrl->VisbleTag(), 0);
}

TEST_F(GameUITest, StageClickHidesTheBoxAndAsksForTheNeighbouringStage) {
  Zarn::GameUI* hud = OpenHud();
  Record({QNEvent::ChangeStage, QNEvent::QNUI_GameUI_VisbleStageBtnBox});
  // Position 1 has a stage on either side, so both buttons are in use for the two clicks.
  Send(QNEvent::QNUI_GameUI_UpdateStageBtn, {1});

  hud->NextStageBtn->onClick().Invoke();
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(ctrl->VisbleTag(), Zarn::QNHelpUtils::StageVisbleBox_Switch_Mask);
  // The box is hidden directly, not through the bus.
  EXPECT_EQ(Take(), (std::vector<Sent>{{"ChangeStage", {1}}}));

  // The stage transition shows it again once the camera is placed.
  Send(QNEvent::QNUI_GameUI_VisbleStageBtnBox, {true, Zarn::QNHelpUtils::StageVisbleBox_Switch_Mask});
  EXPECT_TRUE(BoxShown());
  // The show message sent by the test was recorded as well, so it is thrown away before the next
  // click is checked.
  Take();
  hud->PreStageBtn->onClick().Invoke();
  // The argument is a step relative to the current stage, 1 forward and -1 back, not a stage
  // number.
  EXPECT_EQ(Take(), (std::vector<Sent>{{"ChangeStage", {-1}}}));
}

TEST_F(GameUITest, TouchBanSwitchesTheStageButtonsOffButKeepsThemVisible) {
  Zarn::GameUI* hud = OpenHud();
  Send(QNEvent::QNUI_GameUI_UpdateStageBtn, {1});
  // The flag reads the other way round from the message's name: false switches touch off, true
  // gives it back.
  Send(QNEvent::GameTouchBan, {false});
  for (const auto* button : {&hud->PreStageBtn, &hud->NextStageBtn}) {
    EXPECT_TRUE(Shown(*button));
    EXPECT_FALSE((*button)->isActiveAndEnabled()) << "a switched-off button gets no pointer events";
  }
  EXPECT_TRUE(hud->TipBtn->isActiveAndEnabled()) << "only the stage buttons are banned";
  Send(QNEvent::GameTouchBan, {true});
  EXPECT_TRUE(hud->PreStageBtn->isActiveAndEnabled());
  EXPECT_TRUE(hud->NextStageBtn->isActiveAndEnabled());
}

TEST_F(GameUITest, TipButtonPaths) {
  // progress before the tap, the video's outcome (none: no video asked for), then what shows
  // and what is unlocked afterwards.
  struct Case {
    const char* name;
    bool tip, answer;
    std::optional<bool> watched;
    int videos;
    std::vector<Sent> shows;
    bool tipAfter, answerAfter;
  };
  // The two possible show messages, named once so that the table below stays readable.
  const Sent answerPanel{"ZRUIShow", {QNUIConfig::AnswerPanel}};
  const Sent tipPanel{"ZRUIShow", {QNUIConfig::TipPanel}};
  const std::vector<Case> cases = {
      {"answer unlocked: no video", true, true, std::nullopt, 0, {answerPanel}, true, true},
      {"video closed early", false, false, false, 1, {}, false, false},
      {"first video unlocks the hint", false, false, true, 1, {tipPanel}, true, false},
      {"second video unlocks the answer", true, false, true, 1, {answerPanel}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Progress is started afresh under the row's index, so an unlock in one row cannot help the
    // next.
    Zarn::QNUserDataManager::SP().Init("PanelsTest_" + std::to_string(&c - cases.data()));
    if (c.tip) Zarn::QNUserDataManager::SP().ChangeLevelDataTip("t1");
    if (c.answer) Zarn::QNUserDataManager::SP().ChangeLevelDataAnswer("t1");
    FakeAds& ads = InstallAds();
    ads.outcome = c.watched;
    // The old HUD is destroyed after progress and ads are set, so the new one picks its button
    // picture from this row's state.
    Send(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
    Zarn::GameUI* hud = OpenHud();
    // A level whose help was unlocked earlier starts with the lit button.
    EXPECT_EQ(TipPicture() == hud->TipLight.get(), c.tip || c.answer);

    // Recording begins once the HUD is open; otherwise its own show message would stand in the
    // list.
    Record({ZRUIEvent::UIShow});
    hud->TipBtn->onClick().Invoke();
    EXPECT_EQ(ads.rewardedShows, c.videos);
    EXPECT_EQ(Asked(), c.shows);
    auto data = Zarn::QNUserDataManager::SP().GetLevelData("t1");
    EXPECT_EQ(data->IsTip, c.tipAfter);
    EXPECT_EQ(data->IsAnswer, c.answerAfter);
    // The picture has to change on the open HUD. After the first watched video the hint is
    // unlocked and the button is lit; after a video closed early both flags stay false and it
    // stays unlit.
    EXPECT_EQ(TipPicture() == hud->TipLight.get(), c.tipAfter || c.answerAfter);
    // Recording is stopped before the next pass opens the HUD again.
    Zarn::ZREventManager::SP().RemoveAllEvent(this);
  }
}

TEST_F(GameUITest, MenuButtonOpensTheSettingsPanel) {
  Zarn::GameUI* hud = OpenHud();
  Record({ZRUIEvent::UIShow});
  hud->MenuBtn->onClick().Invoke();
  EXPECT_EQ(Asked(), (std::vector<Sent>{{"ZRUIShow", {QNUIConfig::SetUpPanel}}}));
}

TEST_F(GameUITest, LevelNumberIsTheOrderPlusOne) {
  // The text "5" for "t2" stands for an order of 4, so a number taken from the id would fail.
  for (auto [id, text] : {std::pair{"t1", "1"}, std::pair{"t2", "5"}}) {
    Zarn::LevelManager::SP().CreateLevel(id);
    // The level is created first and the HUD built anew after it, so the number comes from the
    // level now being played.
    Send(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
    Zarn::GameUI* hud = OpenHud();
    auto* number = hud->gameObject()->GetComponentInChildren<Zarn::GameUILevelTxt>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->m_LevelText->text(), text);
  }
}

TEST_F(GameUITest, AdoptedPanelKeepsItsLocalPlacementAndTheDragLayerLivesWithTheHud) {
  EXPECT_EQ(Zarn::QNHelpUtils::ItemDragLayer.get(), nullptr);
  Zarn::GameUI* hud = OpenHud();
  EXPECT_EQ(Zarn::QNHelpUtils::ItemDragLayer.get(), hud->transform());

  engine::GameObject* panel = engine::GameObject::Create("SomePanel");
  auto* view = panel->AddComponent<Zarn::GameUI>();  // any view will do
  // Position and scale differ from the defaults, so an adoption that reset either of them would
  // show.
  panel->transform()->setPosition({7.f, 8.f, 0.f});
  panel->transform()->setLocalScale({0.5f, 0.5f, 1.f});
  // The local values are read before the adoption and compared afterwards. The world position may
  // change with the new parent, so it is not checked.
  const glm::vec3 local = panel->transform()->localPosition();
  Send(QNEvent::QNUI_GameUI_AddChild, {static_cast<Zarn::ZRUIBaseView*>(view)});
  EXPECT_EQ(panel->transform()->parent(), hud->transform());
  EXPECT_EQ(panel->transform()->localPosition(), local);
  EXPECT_EQ(panel->transform()->localScale(), glm::vec3(0.5f, 0.5f, 1.f));

  Send(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
  // The drag layer is the HUD's own transform, so the shared reference has to be empty once the
  // HUD is destroyed.
  EXPECT_EQ(Zarn::QNHelpUtils::ItemDragLayer.get(), nullptr);
  // The destroyed HUD no longer adopts anything.
  engine::GameObject* late = engine::GameObject::Create("LatePanel");
  // The offer finds no taker, and the object stays without a parent.
  Send(QNEvent::QNUI_GameUI_AddChild, {static_cast<Zarn::ZRUIBaseView*>(late->AddComponent<Zarn::GameUI>())});
  EXPECT_EQ(late->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace panelstest
