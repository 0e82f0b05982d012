// The production ad adapter, the debug adapter and the rewarded-video flow over them, the
// analytics adapter, and the rectangle ad under the hint and answer panels.
#include "sdk/ZRAdsToQNAdsAdpater.h"

#include <thread>

#include "SdkFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "sdk/AdsDebug.h"
#include "sdk/QNAnalysisAdpater.h"
#include "sdk/RectAdsCtrl.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace sdktest {
namespace {

using Zarn::QNADSManager;
using Zarn::ZRAdsCode;
using Zarn::ZRAdsToQNAdsAdpater;
using Zarn::ZRPluginSDK::ZRPluginSDKMgr;

// Drives the ad and analytics adapters and the rectangle ad's controller, and compares the calls
// recorded in `log()` with exact lists. The adapter under test is called directly, or installed
// with `QNADSManager::Init` so that `AdsUtils::SP()` and the panel events reach it through the
// static manager. Ad ids, the installed adapter and the plugin manager are static state shared by
// the tests. Outcomes of a rewarded video come back through a handler into `heard`; with the
// production adapter they arrive at the next `Frame()`, with the debug adapter inside the call
// itself.
class AdapterTest : public SdkTest {
protected:
  // A handler that notes each outcome.
  Zarn::ZREventHandler Note() {
    // Captures `this`, so the handler must not be called once the fixture is gone. The first
    // argument carries the outcome: true for a rewarded video.
    return [this](std::string_view, const Zarn::ZREventArgs& a) { heard.push_back(a[0].As<bool>()); };
  }
  std::vector<bool> heard;
};

TEST_F(AdapterTest, BeforeInitQueriesAnswerFalseAndShowsAnswerError) {
  ZRAdsToQNAdsAdpater adapter;
  EXPECT_EQ(adapter.ShowInterstitial(), int(ZRAdsCode::Error));
  EXPECT_EQ(adapter.ShowRewardedVideo(), int(ZRAdsCode::Error));
  EXPECT_FALSE(adapter.AdsIsPermission(QNADSManager::RewardedvideoAdsID));
  EXPECT_FALSE(adapter.AdsIsReady(QNADSManager::RewardedvideoAdsID));
  adapter.ShowBanner(QNADSManager::BannerAdsID);
  // `ShowBanner` returns nothing, so the empty log is the evidence that it and the queries above
  // stopped before the plugin.
  EXPECT_TRUE(log().calls.empty());
}

TEST_F(AdapterTest, InitCreatesTheFourUnitsOnceWithTheRightKinds) {
  ZRAdsToQNAdsAdpater adapter;
  adapter.Init("cfg", 2.f, false);
  // Other arguments on purpose: the log below holds the "cfg" line alone, so a second `Init` is
  // ignored whole and does not reconfigure.
  adapter.Init("again", 1.f, false);
  EXPECT_EQ(log().With("InitADS"), (std::vector<std::string>{"InitADS cfg 2.000000"}));
  // The order counts too: callers index the units by it, with the banner at 0 and the rewarded
  // video at 3.
  EXPECT_EQ(log().With("Create"), (std::vector<std::string>{"Create banner", "Create rect", "Create interstitial",
                                                            "Create rewardedvideo"}));
  auto& mgr = Zarn::ZRPluginSDK::ZRAdsManager::SP();
  EXPECT_TRUE(mgr.Unit("rewardedvideo")->IsRewardedVideoAds());
  EXPECT_FALSE(mgr.Unit("rect")->IsRewardedVideoAds());
  // The interstitial has no interval: every request shows when an ad is loaded.
  EXPECT_EQ(adapter.ShowInterstitial(), int(ZRAdsCode::OK));
  EXPECT_EQ(adapter.ShowInterstitial(), int(ZRAdsCode::OK));
}

TEST_F(AdapterTest, ChineseAdSetSuffixesTheIdsOnceAndOnlyWhenAskedInZhCn) {
  struct Case {
    bool zhAds;
    engine::SystemLanguage language;
    const char* rewarded;
  };
  // The suffix needs both conditions. The first row has both, the second lacks the language and
  // the third lacks the flag.
  const Case cases[] = {
      {true, engine::SystemLanguage::ChineseSimplified, "rewardedvideo-zh"},
      {true, engine::SystemLanguage::English, "rewardedvideo"},
      {false, engine::SystemLanguage::ChineseSimplified, "rewardedvideo"},  // Android
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewarded);
    // The ids are static and the build rewrites them; without the reset the "-zh" of the first row
    // would still be there in the second.
    QNADSManager::Reset();
    engine::Application::SetSystemLanguageOverride(c.language);
    ZRAdsToQNAdsAdpater adapter;
    adapter.createZRAdsUnit(c.zhAds);
    // If the suffix were added at each build, the first row would end as "rewardedvideo-zh-zh".
    auto units = adapter.createZRAdsUnit(c.zhAds);  // a second build adds nothing more
    EXPECT_EQ(QNADSManager::RewardedvideoAdsID, c.rewarded);
    EXPECT_EQ(units[3]->AdsID(), c.rewarded);
    EXPECT_EQ(units[0]->AdsID(), c.zhAds && std::string(c.rewarded).ends_with("-zh") ? "banner-zh" : "banner");
  }
  // The override is global to the program, so it is lifted before other tests ask for the
  // language.
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

TEST_F(AdapterTest, RewardedFlowOverTheProductionAdapterReachesTheCallerAfterTheSdkReports) {
  auto analysis = std::make_shared<RecordingAnalysis>();
  Zarn::QNAnalysis::Init(analysis);
  auto adapter = std::make_shared<ZRAdsToQNAdsAdpater>();
  adapter->Init("cfg", 1.f, false);
  QNADSManager::Init(adapter);
  // Drops what `Init` recorded, so that the exact list below starts with the request.
  log().calls.clear();

  Zarn::AdsUtils::SP().ShowRewardedVideo(Note());
  // Permission is asked before readiness, and the pair runs twice before `ShowAds`. A check added,
  // dropped or moved fails here.
  EXPECT_EQ(log().calls, (std::vector<std::string>{"IsPermission rewardedvideo", "AdsIsReady rewardedvideo",
                                                   "IsPermission rewardedvideo", "AdsIsReady rewardedvideo",
                                                   "ShowAds rewardedvideo"}));
  EXPECT_EQ(analysis->begun, (std::vector<std::string>{"观看视频"}));
  // The SDK plays the video on a thread of its own and reports there.
  std::thread sdk([] {
    auto* l = ZRPluginSDKMgr::ADSListener();
    l->onAdStarted("rewardedvideo");
    l->onAdRewarded("rewardedvideo", "complete", 1.f);
    l->onAdClosed("rewardedvideo");
  });
  // After the join all three reports have been made, so an empty `heard` means that they wait for
  // the frame, not that they are late.
  sdk.join();
  EXPECT_TRUE(heard.empty());
  Frame();
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_FALSE(Zarn::AdsUtils::SP().IsWaiting());
}

TEST_F(AdapterTest, DebugAdapterRewardsBeforeShowRewardedVideoReturns) {
  QNADSManager::Init(std::make_shared<Zarn::AdsDebug>());
  bool returned = false;
  Zarn::AdsUtils::SP().ShowRewardedVideo([&](std::string_view, const Zarn::ZREventArgs& a) {
    EXPECT_FALSE(returned);
    heard.push_back(a[0].As<bool>());
  });
  // Set after the call, so a handler that ran later would find it true. No `Frame()` is needed
  // here, unlike with the production adapter.
  returned = true;
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_EQ(QNADSManager::ShowInterstitial(), int(ZRAdsCode::OK));
}

TEST_F(AdapterTest, AnalyticsAdapterForwardsToThePluginAndDropsWithoutOne) {
  Zarn::QNAnalysisAdpater adapter;
  // "lost" is missing from the log below even after the plugin arrives: the report is dropped, not
  // kept for later.
  adapter.onBegin("lost");  // no analytics plugin yet
  ZRPluginSDKMgr::InitAnalysis("a");
  adapter.onBegin("m");
  adapter.onCompleted("m");
  adapter.onFaild("m", "cause");
  adapter.CustomEvent("e", {{"k", 1.0}});
  EXPECT_EQ(log().calls, (std::vector<std::string>{"InitAnalysis a", "onBegin m", "onCompleted m", "onFaild m cause",
                                                   "CustomEvent e 1"}));
}

TEST_F(AdapterTest, RectAdIsHiddenUnderTheHintAndAnswerPanelsAndAskedBackOnce) {
  auto adapter = std::make_shared<ZRAdsToQNAdsAdpater>();
  adapter->Init("cfg", 1.f, false);
  QNADSManager::Init(adapter);
  int asked = 0;
  // The address of `asked` serves as the owner key under which this subscription is removed at the
  // end.
  bus.AddEvent(
      Zarn::RectAdsCtrl::ShowRectADS, [&](std::string_view, const Zarn::ZREventArgs&) { ++asked; }, &asked);
  engine::GameObject* go = engine::GameObject::Create("RectAds");
  go->AddComponent<Zarn::RectAdsCtrl>();
  log().calls.clear();

  // A panel other than the two leaves the ad alone.
  bus.ExecuteEvent(Zarn::ZRUIEvent::UIShow, {Zarn::QNUIConfig::GameWinPanel});
  EXPECT_TRUE(log().calls.empty());
  bus.ExecuteEvent(Zarn::ZRUIEvent::UIShow, {Zarn::QNUIConfig::TipPanel});
  EXPECT_EQ(log().calls, (std::vector<std::string>{"HideAds rect"}));
  bus.ExecuteEvent(Zarn::ZRUIEvent::UIHide, {Zarn::QNUIConfig::TipPanel});
  EXPECT_EQ(asked, 1);
  bus.ExecuteEvent(Zarn::ZRUIEvent::UIShow, {Zarn::QNUIConfig::AnswerPanel});
  bus.ExecuteEvent(Zarn::ZRUIEvent::UIHide, {Zarn::QNUIConfig::AnswerPanel});
  EXPECT_EQ(asked, 2);

  engine::DestroyImmediate(go);
  bus.Update();
  bus.ExecuteEvent(Zarn::ZRUIEvent::UIHide, {Zarn::QNUIConfig::TipPanel});
  EXPECT_EQ(asked, 2) << "a destroyed controller hears nothing";
  // The handler refers to the local `asked`, while the bus belongs to the fixture and outlives it,
  // so the subscription has to go first.
  bus.RemoveAllEvent(&asked);
}

}  // namespace
}  // namespace sdktest
