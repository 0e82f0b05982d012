// The SDK as the launch brings it up on the desktop: the channel the system names picks the
// channel table and its rows change scene objects, the production adapter arrives after the
// start-up delay and plays a rewarded video in the window, and the back key asks before it
// quits.
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZRDirector.h"
#include "sdk/AdsUtils.h"
#include "sdk/QNADSManager.h"
#include "sdk/QNPluginSDKUtil.h"
#include "sdk/ZRAdsToQNAdsAdpater.h"
#include "sdk/channel/ChannelLink.h"
#include "sdk/channel/ChannelManager.h"
#include "sdk/channel/RateOpenUrlScript.h"
#include "sdk/desktop/ZRDesktopAdsPlugin.h"
#include "sdk/desktop/ZRDesktopAdsView.h"
#include "sdk/desktop/ZRDesktopSystem.h"
#include "ui/widgets/ZRDesktopDialogPlugin.h"
#include "ui/widgets/ZRNativeDialogPlugin.h"

namespace sdktest {
namespace {

using Zarn::QNADSManager;
using Zarn::ZRChannel::ChannelLink;
using Zarn::ZRChannel::RateOpenUrlScript;

class SdkBootTest : public gametest::GameTest {
protected:
  // The factory is installed before BootGame so that the launch builds its system from these
  // settings and this channel. The lambda copies both, because it runs after the locals of the
  // call that made them may be gone, and it stores the result in `system` for the tests to
  // question.
  void Boot(const std::string& channel) {
    Zarn::ZRDesktopAdsSettings settings;
    settings.loadDelay = 0.2f;
    Zarn::QNPluginSDKUtil::SetSystemFactory([this, settings, channel] {
      system = std::make_shared<Zarn::ZRDesktopSystem>(settings, channel);
      return system;
    });
    ASSERT_EQ(BootGame(), "");
  }
  Zarn::ZRDesktopDialogPlugin& dialogs() {
    // A cast to a reference throws std::bad_cast if another dialog plugin is current, so a test
    // cannot go on with the wrong one.
    return dynamic_cast<Zarn::ZRDesktopDialogPlugin&>(Zarn::ZRNativeDialogPlugin::Current());
  }
  // A button object with a ChannelLink naming `row`, woken in the running scene.
  engine::GameObject* LinkedButton(int row) {
    engine::GameObject* go = engine::CreateUIObject("RateButton");
    go->AddComponent<engine::Button>();
    auto* link = go->AddComponent<ChannelLink>();
    // The ID must be set before Awake, which looks the row up by it: with row 1 the rate hook is
    // already on the object when Awake returns.
    link->ID = row;
    link->Awake();
    return go;
  }

  // Filled by the factory during Boot, so it is null until then.
  std::shared_ptr<Zarn::ZRDesktopSystem> system;
};

TEST_F(SdkBootTest, ChannelNamePicksTheTableAndItsRateRowOpensThatStorePage) {
  Boot("googleplay");
  Frames(2);
  const Zarn::ChannelInfoVo* row = Zarn::ChannelInfoVoCfgMgr::SP().GetConfig(1);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->Others.at("Key1").find("play.google.com"), std::string::npos);

  engine::GameObject* go = LinkedButton(1);
  auto* rate = go->GetComponent<RateOpenUrlScript>();
  ASSERT_NE(rate, nullptr) << "row 1 adds the rate hook";
  EXPECT_EQ(rate->URL(), row->Others.at("Key1"));
  Frames(2);  // the hook takes its button when it starts
  engine::LogCapture capture;
  go->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_TRUE(capture.Contains("OpenURL " + row->Others.at("Key1")));

  // Rows that change nothing: none with the id, an unknown kind, no "Key1".
  Zarn::ChannelInfoVoCfgMgr::SP().Reset();
  // Replaces the loaded table, so from here on only these four rows exist and row 1 is gone.
  ASSERT_TRUE(Zarn::ChannelInfoVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Test", R"([
    {"ID": 2, "Type": 0, "Info": "NoSuchComponent"},
    {"ID": 3, "Type": 0, "Info": "RateOpenUrlScript", "Others": {}},
    {"ID": 4, "Type": 7, "Info": "RateOpenUrlScript"},
    {"ID": 5, "Type": 1, "Info": "NumStageItem"}])")));
  // No row 9 exists, row 2 names a component that is not known, and row 4 has a known name under
  // an unknown type. Row 3 names a real component, so it is judged by its click below instead.
  for (int id : {9, 2, 4}) {
    engine::GameObject* same = LinkedButton(id);
    EXPECT_EQ(same->GetComponent<RateOpenUrlScript>(), nullptr) << id;
  }
  engine::GameObject* silent = LinkedButton(3);
  // Gives a hook the frames it needs to take its button, as above; a click before that would be
  // silent for any row and prove nothing.
  Frames(2);
  // The capture still holds the OpenURL line of row 1, which would make the next check fail.
  capture.Clear();
  silent->GetComponent<engine::Button>()->onClick().Invoke();
  EXPECT_FALSE(capture.Contains("OpenURL"));

  // Type 1 replaces the object by the template, under the same parent.
  engine::GameObject* parent = engine::CreateUIObject("Parent");
  engine::GameObject* old = engine::CreateUIObject("Old", parent->transform());
  // The object is destroyed by the replacement, so a raw pointer could not be tested afterwards;
  // the Ref reads as null once its object is gone.
  engine::Ref<engine::GameObject> oldRef = old;
  Zarn::ZRChannel::ChannelManager::SP().Awake(5, old);
  Frames(1);
  EXPECT_FALSE(oldRef.get());
  // One child means both that the old object has left the parent and that the template was added
  // once.
  ASSERT_EQ(parent->transform()->childCount(), 1);
  EXPECT_NE(parent->transform()->GetChild(0)->gameObject()->name().find("NumStageItem"), std::string::npos);
}

TEST_F(SdkBootTest, UnknownChannelTakesTheDefaultTable) {
  // No table belongs to this name, so the row below has to come from the default one, recognised
  // by its URL.
  Boot("some-store");
  Frames(1);
  const Zarn::ChannelInfoVo* row = Zarn::ChannelInfoVoCfgMgr::SP().GetConfig(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Others.at("Key1"), "https://quillon.example/rate");
}

TEST_F(SdkBootTest, RewardedVideoPlaysInTheWindowAfterTheStartUpDelay) {
  Boot("");
  Frames(2);
  EXPECT_EQ(QNADSManager::Adapter(), nullptr) << "ads start a tenth of a second after the launch";
  // Has to cover the tenth of a second before the ads start and then the 0.2 s load delay set in
  // Boot, 0.3 s together; otherwise the video would not be ready yet.
  Frames(30);
  ASSERT_NE(dynamic_cast<Zarn::ZRAdsToQNAdsAdpater*>(QNADSManager::Adapter()), nullptr);
  ASSERT_TRUE(QNADSManager::AdsIsReady(QNADSManager::RewardedvideoAdsID));

  // The handler writes here by reference when the outcome arrives, in a later frame, so the vector
  // has to live until then.
  std::vector<bool> heard;
  Zarn::AdsUtils::SP().ShowRewardedVideo(
      [&](std::string_view, const Zarn::ZREventArgs& a) { heard.push_back(a[0].As<bool>()); });
  Frames(1);
  engine::GameObject* host = engine::GameObject::Find(Zarn::ZRDesktopAdsView::kObjectName);
  ASSERT_NE(host, nullptr);
  auto* view = host->GetComponent<Zarn::ZRDesktopAdsView>();
  ASSERT_NE(view->Overlay(), nullptr);
  // Returns nothing because gtest's ASSERT macros work only in functions that return void; a
  // missing button ends the lambda before the null pointer is used.
  auto press = [&](const char* name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->GetComponent<engine::Button>()->onClick().Invoke();
  };
  // The outcome is heard while the overlay is still open. Only the close button takes the overlay
  // away, so both presses are needed, in this order.
  press(Zarn::ZRDesktopAdsView::kSkipButton);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  press(Zarn::ZRDesktopAdsView::kCloseButton);
  Frames(2);
  EXPECT_EQ(view->Overlay(), nullptr);
}

TEST_F(SdkBootTest, BackKeyAsksBeforeQuittingAndTheAnsweringKeyDoesNotAskAgain) {
  Boot("");
  Frames(1);
  ASSERT_TRUE(Zarn::ZRDirector::EscapeButtonMethod.HasSubscribers());
  // Queued before the question is opened: the dialog takes the answer in the next frame, which
  // leaves this frame to check that the question is pending.
  dialogs().QueueAnswer(false, 1);
  Zarn::ZRDirector::EscapeButtonMethod.Invoke();
  EXPECT_TRUE(system->IsAskingToQuit());
  Zarn::ZRDirector::EscapeButtonMethod.Invoke();  // a second press opens no second question
  EXPECT_EQ(dialogs().TopDialog() != -1, true);
  Frames(1);  // cancelled in this frame
  EXPECT_FALSE(system->IsAskingToQuit());
  // The key press that answers a dialog can also reach the back key handler, so a press in the
  // frame of the answer must not open a new question.
  Zarn::ZRDirector::EscapeButtonMethod.Invoke();  // the same frame's key
  EXPECT_FALSE(system->IsAskingToQuit());
  EXPECT_FALSE(engine::Application::quitRequested());

  // Once the frame of the answer is over, the back key may ask again.
  Frames(1);
  dialogs().QueueAnswer(true, 1);
  Zarn::ZRDirector::EscapeButtonMethod.Invoke();
  EXPECT_TRUE(system->IsAskingToQuit());
  Frames(1);
  EXPECT_TRUE(engine::Application::quitRequested());
}

// The screen rectangle of a UI element (y upwards from the bottom), drawn through `camera`.
engine::Rect ScreenRectOf(engine::GameObject* go, const engine::Camera* camera) {
  // The cast is unchecked, so `go` must be a UI element whose transform is a RectTransform.
  const auto corners = static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners();
  // The bounds start inside out, so the first corner replaces both. Corners from (0, 0) to (1080,
  // 150) give x 0, y 0, width 1080, height 150, whatever order they come in.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& c : corners) {
    const glm::vec2 s = engine::RectTransformUtility::WorldToScreenPoint(camera, c);
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(SdkBootTest, BottomBannerLeavesTheBagStripUncoveredInEveryLevelOnTallAndWideScreens) {
  Boot("");
  Frames(30);
  ASSERT_TRUE(QNADSManager::AdsIsReady(QNADSManager::BannerAdsID));
  // Fetched once and used after each scene load below, so the host object has to outlive the
  // scenes.
  auto* view = engine::GameObject::Find(Zarn::ZRDesktopAdsView::kObjectName)->GetComponent<Zarn::ZRDesktopAdsView>();
  // Counts the checked strips. Without the final check the test would also pass if no level had a
  // "BagBar".
  int bags = 0;
  for (const Zarn::LevelVo* level : Zarn::LevelVoCfgMgr::SP().LevelVoLists()) {
    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)}) {
      SCOPED_TRACE(level->Path + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
      // Set before the load so that the level is laid out for this size from its first frame.
      engine::Screen::SetSize(size.x, size.y);
      ASSERT_EQ(engine::SceneManager::LoadScene(level->Path), "");
      Frames(4);
      engine::GameObject* banner = view->Box(QNADSManager::BannerAdsID);
      ASSERT_NE(banner, nullptr) << "a level shows the bottom banner";
      const engine::Rect b = ScreenRectOf(banner, nullptr);
      EXPECT_NEAR(b.y, 0.f, 0.5f) << "the banner sits on the bottom edge";
      // Heights scale with the screen height alone: 150 units of 1920 are 150 pixels at 1920,
      // 187.5 at 2400 and 160 at 2048.
      EXPECT_NEAR(b.height, 150.f * size.y / 1920.f, 0.5f);
      engine::GameObject* bag = engine::GameObject::Find("BagBar");
      if (!bag) continue;  // a level without a bag
      ++bags;
      auto* canvas = bag->GetComponentInParent<engine::Canvas>();
      ASSERT_NE(canvas, nullptr);
      const engine::Rect r = ScreenRectOf(bag, canvas->worldCamera());
      // At 1080x2400 the banner ends at 187.5, so the strip may start no lower than 187; it is
      // then 240 * 2400 / 1920 = 300 pixels high.
      EXPECT_GE(r.y, b.y + b.height - 0.5f) << "the bag strip stands above the banner";
      EXPECT_NEAR(r.height, 240.f * size.y / 1920.f, 0.5f) << "the strip keeps its height";
    }
  }
  EXPECT_GT(bags, 0);
}

}  // namespace
}  // namespace sdktest
