// Achievements reached in a level: recorded once and saved at once, announced once by the card,
// and the card's tap leading to the achievements screen with the panels closed.
#include <filesystem>

#include "MetaTables.h"
#include "ScreensFixture.h"
#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/screens/AchievementCard.h"
#include "game/screens/AchievementMgr.h"
#include "game/screens/YhxyCtrlCom.h"
#include "ui/ZRUIEvent.h"
#include "ui/widgets/ZRButtonToggle.h"

namespace screenstest {
namespace {

using Zarn::AchievementCard;
using Zarn::QNUserDataManager;

class AchievementAwardTest : public ScreensTest {
protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BootGame("Welcome");
    UseTables(LevelTable(3), AchievementTable({2, 1}));
    Frames(2);
  }
  // What a level's achievement action sends.
  static void Reach(int id) {
    Zarn::ZREventManager::SP().ExecuteEvent(Zarn::QNEvent::Achievement, {id});
    Zarn::ZREventManager::SP().ExecuteEvent(Zarn::QNEvent::KDAchievement, {id});
  }
  static std::vector<AchievementCard*> Cards() {
    std::vector<AchievementCard*> out;
    for (auto* root : engine::SceneManager::persistentScene().GetRootGameObjects())
      for (auto* card : root->GetComponentsInChildren<AchievementCard>()) out.push_back(card);
    return out;
  }
  // Progress as a new run would read it from disk.
  static Zarn::UserData Reread() {
    QNUserDataManager::SP().Init();
    return QNUserDataManager::SP().Data();
  }
};

TEST_F(AchievementAwardTest, TheTitleMakesOnePopUpOnTheUICanvasThatOutlivesTheTitle) {
  ASSERT_EQ(Cards().size(), 1u);
  Tap({"StartButton"});
  Zarn::ZRDirector::SP().LoadScene("Welcome");
  Frames(2);
  EXPECT_EQ(Cards().size(), 1u);  // no second pop-up on returning to the title
}

TEST_F(AchievementAwardTest, AnAchievementIsRecordedSavedAndAnnouncedOnceAcrossRuns) {
  AchievementCard* card = Cards().at(0);
  Reach(118002);
  // Saved before the frame ends: a crash now loses nothing the card is about to show.
  EXPECT_EQ(Reread().Achievements, std::vector<int>{118002});
  ASSERT_TRUE(card->Shown().has_value());
  EXPECT_EQ(card->Shown()->ID, 118002);
  Frames(40);  // 0.55 s in: the card rests 161 units left of where it started
  EXPECT_NEAR(card->transform()->localPosition().x, AchievementCard::kSlideX, 1.f);
  Frames(120);
  EXPECT_NEAR(card->transform()->localPosition().x, 0.f, 1.f);

  // Reached again (this run, then after a restart of the progress): no record, no card.
  Reach(118001);
  Frames(160);
  Reach(118002);
  EXPECT_EQ(card->Shown()->ID, 118001);
  EXPECT_EQ(Reread().Achievements, (std::vector<int>{118002, 118001}));
  Reach(118001);
  EXPECT_FALSE(Zarn::AchievementMgr::SP().HasPending());
  Frames(20);
  EXPECT_NEAR(card->transform()->localPosition().x, 0.f, 1.f);
  EXPECT_EQ(QNUserDataManager::SP().Data().Achievements.size(), 2u);
}

TEST_F(AchievementAwardTest, AStalePendingAchievementIsNotAnnouncedForAnotherId) {
  // Recorded while no card listened (only "Achievement" arrived): another id's "KDAchievement"
  // must not show it.
  Zarn::ZREventManager::SP().ExecuteEvent(Zarn::QNEvent::Achievement, {118003});
  QNUserDataManager::SP().SetAchievement(118001);
  Zarn::ZREventManager::SP().ExecuteEvent(Zarn::QNEvent::KDAchievement, {118001});
  EXPECT_FALSE(Cards().at(0)->Shown().has_value());
  EXPECT_TRUE(QNUserDataManager::SP().IsAchievement(118003));
}

TEST_F(AchievementAwardTest, TappingTheCardOpensTheAchievementsAndClosesEveryPanel) {
  int destroyAll = 0;
  Zarn::ZREventManager::SP().AddEvent(
      Zarn::ZRUIEvent::UIDestoryAll, [&](auto, const auto&) { ++destroyAll; }, this);
  Reach(118001);
  Frames(40);
  Tap({"AchievementCardImg"});
  EXPECT_EQ(ActiveScene(), "AchievementScene");
  EXPECT_EQ(destroyAll, 1);
  Zarn::ZREventManager::SP().OnTargetDestroyed(this);
}

TEST_F(AchievementAwardTest, MutingThenUnmutingComesBackAtSixtyAndTheTitleShowsTheStoredState) {
  Zarn::ZRAudioManager& audio = Zarn::ZRAudioManager::SP();
  QNUserDataManager::SP().SoundVolume(35);  // the settings slider's value, say
  Tap({"SoundToggle"});
  EXPECT_EQ(audio.MusicVolume(), 0);
  EXPECT_EQ(audio.SoundVolume(), 0);
  EXPECT_TRUE(Reread().IsSound);
  Tap({"SoundToggle"});
  EXPECT_EQ(audio.MusicVolume(), 60);
  EXPECT_EQ(audio.SoundVolume(), 60);
  Zarn::UserData saved = Reread();
  EXPECT_FALSE(saved.IsSound);
  EXPECT_EQ(saved.SoundVolume, 60);

  Tap({"SoundToggle"});
  Zarn::ZRDirector::SP().LoadScene("Welcome");
  Frames(2);
  auto* toggle = engine::GameObject::Find("SoundToggle")->GetComponent<Zarn::ZRButtonToggle>();
  EXPECT_TRUE(toggle->isDisable());  // shown off on entry, and showing it changed nothing
  EXPECT_EQ(audio.MusicVolume(), 0);
}

TEST_F(AchievementAwardTest, TheAgreementBoxShowsExactlyOneOfItsTexts) {
  engine::GameObject* box = nullptr;
  for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (auto* c = root->GetComponentInChildren<Zarn::YhxyCtrlCom>(true)) box = c->gameObject();
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->activeSelf());
  auto* yhxy = box->GetComponent<Zarn::YhxyCtrlCom>();
  for (bool agreement : {true, false, true}) {
    yhxy->ShowYhxy(agreement);
    EXPECT_TRUE(box->activeInHierarchy());
    EXPECT_EQ(yhxy->yhyx_root->activeInHierarchy(), agreement);
    EXPECT_EQ(yhxy->yszc_root->activeInHierarchy(), !agreement);
  }
  Tap({"YhxyCloseBtn"});
  EXPECT_FALSE(box->activeSelf());
}

}  // namespace
}  // namespace screenstest
