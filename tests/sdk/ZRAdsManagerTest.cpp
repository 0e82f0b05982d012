// The ad units and their manager: the show codes and what reaches the native placement, the
// outcome of a rewarded video, the reload timer, the interstitial interval, and callbacks moved
// onto the frame loop in order, once each, for known ids only.
#include "sdk/ads/ZRAdsManager.h"

#include <thread>

#include "SdkFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "sdk/ads/ZRAdsUnits.h"

namespace sdktest {
namespace {

using Zarn::ZRAdsCode;
using namespace Zarn::ZRPluginSDK;

class ZRAdsManagerTest : public SdkTest {
protected:
  ZRAdsManager& mgr() { return ZRAdsManager::SP(); }

  // The manager started with one unit of each kind.
  ZRInterstitialUnit* Start(float interstitialTime = -1.f) {
    // With the default of -1 the interstitial has no interval to wait for and can be shown at
    // once; a positive value makes it wait that many seconds.
    ZRAdsManager::UnitList units;
    units.push_back(std::make_unique<ZRBannerUnit>("banner"));
    auto inter = std::make_unique<ZRInterstitialUnit>("interstitial");
    inter->Init(false, interstitialTime);
    // Taken before the move, which leaves `inter` empty. The manager owns the unit from then on,
    // so the pointer is good only until the manager is reset.
    ZRInterstitialUnit* raw = inter.get();
    units.push_back(std::move(inter));
    units.push_back(std::make_unique<ZRRewardedvideoUnit>("rewardedvideo"));
    mgr().Init(std::move(units), "cfg", 0.5f);
    // Drops the lines written by the start itself, so the tests see only what they cause.
    log().calls.clear();
    return raw;
  }
};

TEST_F(ZRAdsManagerTest, InitStartsTheSdkListensAndCreatesThenLoadsEachUnitInOrder) {
  // Built by hand because Start() clears the very lines this test compares.
  ZRAdsManager::UnitList units;
  units.push_back(std::make_unique<ZRBannerUnit>("banner"));
  units.push_back(std::make_unique<ZRRewardedvideoUnit>("rewardedvideo"));
  mgr().Init(std::move(units), "cfg", 0.5f);
  EXPECT_EQ(log().calls, (std::vector<std::string>{"InitADS cfg 0.500000", "Create banner", "LoadAds banner",
                                                   "Create rewardedvideo", "LoadAds rewardedvideo"}));
  EXPECT_EQ(ZRPluginSDKMgr::ADSListener(), &mgr());
  EXPECT_EQ(mgr().UnitCount(), 2u);
}

TEST_F(ZRAdsManagerTest, ShowCodesAndWhatReachesThePlacement) {
  Start();
  struct Case {
    const char* id;
    bool permission, ready;
    ZRAdsCode code;
    bool shown;
  };
  // The code alone does not tell whether an ad was shown: the banner answers None and still
  // reaches the placement, so `shown` is checked separately.
  const Case cases[] = {
      {"banner", false, false, ZRAdsCode::None, true},                 // no check at all
      {"rewardedvideo", false, true, ZRAdsCode::NoPermission, false},  // permission before readiness
      {"rewardedvideo", true, false, ZRAdsCode::NoReady, false},
      {"rewardedvideo", true, true, ZRAdsCode::OK, true},
      {"interstitial", true, false, ZRAdsCode::NoReady, false},
      {"interstitial", false, true, ZRAdsCode::OK, true},
      {"nothing", true, true, ZRAdsCode::Null, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " permission " + std::to_string(c.permission) + " ready " +
                 std::to_string(c.ready));
    log().calls.clear();
    // The fake keeps its answers per id, so both are set again for each case; otherwise a case
    // would inherit those of the one before.
    log().permission[c.id] = c.permission;
    log().ready[c.id] = c.ready;
    EXPECT_EQ(mgr().ShowAds(c.id), c.code);
    EXPECT_EQ(log().With("ShowAds").size(), c.shown ? 1u : 0u);
  }
  EXPECT_FALSE(mgr().AdsIsReady("nothing"));
  EXPECT_FALSE(mgr().AdsIsPermission("nothing"));
}

TEST_F(ZRAdsManagerTest, PositionedShowMovesThePlacementAfterShowingIt) {
  Start();
  engine::Screen::SetSize(1080, 1920);
  log().ready["banner"] = false;
  EXPECT_EQ(mgr().ShowAds("banner", {100.7f, 300.2f}, nullptr), ZRAdsCode::None);
  // The position counts y from the bottom, the placement from the top. Both values lose their
  // fraction before the flip: 100.7 becomes 100, and 1920 - 300 is 1620, whereas cutting 1919 -
  // style results such as 1619.8 afterwards would give 1619.
  EXPECT_EQ(log().calls, (std::vector<std::string>{"ShowAds banner", "ForceUpdatePosition banner 100,1620"}));
  // Start() makes no "rect" unit, so the positioned show also answers Null for an unknown id.
  EXPECT_EQ(mgr().ShowAds("rect", {1.f, 1.f}, nullptr), ZRAdsCode::Null);
}

TEST_F(ZRAdsManagerTest, RewardedOutcomeCountsOnlyCompleteAndArrivesOnTheFrameLoop) {
  Start();
  // The text decides, not the amount: "skipped" carries the same 1 as "complete" and still counts
  // as not rewarded.
  mgr().onAdRewarded("rewardedvideo", "complete", 1.f);
  mgr().onAdRewarded("rewardedvideo", "skipped", 1.f);
  mgr().onAdRewarded("rewardedvideo", "", 0.f);
  EXPECT_TRUE(outcomes.empty()) << "nothing is raised before the frame loop runs the callbacks";
  Frame();
  EXPECT_EQ(outcomes, (std::vector<int>{1, 0, 0}));
  Frame();
  EXPECT_EQ(outcomes.size(), 3u) << "each callback runs once";
}

TEST_F(ZRAdsManagerTest, CallbacksFromAnotherThreadKeepTheirOrderAndUnknownIdsAreDropped) {
  Start();
  std::thread sdk([] {
    IZRADSListener* l = ZRPluginSDKMgr::ADSListener();
    l->onAdStarted("rewardedvideo");
    l->onAdRewarded("nobody", "complete", 1.f);
    l->onAdRewarded("rewardedvideo", "complete", 1.f);
    l->onAdClosed("rewardedvideo");
    l->onAdRewarded("rewardedvideo", "cancel", 1.f);
  });
  // Joined before anything is read, so all five callbacks are queued by now and the test does not
  // race with the thread.
  sdk.join();
  EXPECT_TRUE(log().calls.empty());
  engine::LogCapture capture;
  Frame();
  // Only two outcomes for three rewards, since "nobody" is dropped; the one that comes after the
  // close is still delivered.
  EXPECT_EQ(outcomes, (std::vector<int>{1, 0}));
  EXPECT_EQ(log().calls, (std::vector<std::string>{"SetAppPauseOnBackground true", "SetAppPauseOnBackground false",
                                                   "LoadAds rewardedvideo"}));
  EXPECT_TRUE(capture.Contains("onAdRewarded for unknown ad id 'nobody'"));
}

TEST_F(ZRAdsManagerTest, FailedLoadsKeepOneReloadTimerThatALoadRemoves) {
  Start();
  ZRAdsUnit* banner = mgr().Unit("banner");
  mgr().onAdFailedToLoad("banner", "no fill");
  Frame();
  EXPECT_TRUE(banner->IsFailed());
  // These add up to 6 s, so a first timer left running would load 4 s after the second failure,
  // within the nine frames checked below.
  for (int i = 0; i < 6; ++i) Frame(1.f);  // 6 s into the first timer
  mgr().onAdFailedToLoad("banner", "no fill");
  Frame();  // restarts it: the next load is 10 s from here, not 4 s
  for (int i = 0; i < 9; ++i) Frame(1.f);
  EXPECT_TRUE(log().With("LoadAds").empty());
  Frame(1.f);
  EXPECT_EQ(log().With("LoadAds"), (std::vector<std::string>{"LoadAds banner"})) << "one timer, not two";
  for (int i = 0; i < 10; ++i) Frame(1.f);
  EXPECT_EQ(log().With("LoadAds").size(), 2u) << "it repeats";

  mgr().onAdLoaded("banner");
  Frame();
  EXPECT_FALSE(banner->IsFailed());
  // Three more periods of 10 s; a timer still alive would raise the count from 2 to 5.
  for (int i = 0; i < 30; ++i) Frame(1.f);
  EXPECT_EQ(log().With("LoadAds").size(), 2u);
}

TEST_F(ZRAdsManagerTest, TimersOfAUnitThatIsGoneNeverFire) {
  Start();
  mgr().onAdFailedToLoad("banner", "no fill");
  // Runs the queued failure so that a timer exists before the reset; without it there would be
  // nothing to cancel.
  Frame();
  mgr().Reset();
  for (int i = 0; i < 30; ++i) Frame(1.f);
  EXPECT_TRUE(log().With("LoadAds").empty());
}

TEST_F(ZRAdsManagerTest, ManualInterstitialWaitsForItsInterval) {
  ZRInterstitialUnit* inter = Start(60.f);
  EXPECT_EQ(mgr().ShowAds("interstitial"), ZRAdsCode::None) << "the first interval has not run out";
  for (int i = 0; i < 60; ++i) Frame(1.f);
  EXPECT_TRUE(inter->TimeFull());
  EXPECT_EQ(mgr().ShowAds("interstitial"), ZRAdsCode::OK);
  // One second short of the interval, which is counted from the last show that went through.
  for (int i = 0; i < 59; ++i) Frame(1.f);
  EXPECT_EQ(mgr().ShowAds("interstitial"), ZRAdsCode::None) << "within 60 s of the last one";
  // The refused attempt did not restart the interval, so this one second completes the 60.
  Frame(1.f);
  EXPECT_EQ(mgr().ShowAds("interstitial"), ZRAdsCode::OK);
  // Four attempts, two shows: the refused ones never reached the placement.
  EXPECT_EQ(log().With("ShowAds").size(), 2u);
}

TEST_F(ZRAdsManagerTest, FullScreenAdsPauseTheAppAndReloadWhenClosed) {
  Start();
  mgr().onAdOpened("interstitial");
  mgr().onAdClosed("interstitial");
  mgr().onAdClosed("banner");  // a banner closing changes nothing
  // All three callbacks run in this one frame, in the order they were raised.
  Frame();
  EXPECT_EQ(log().calls, (std::vector<std::string>{"SetAppPauseOnBackground true", "SetAppPauseOnBackground false",
                                                   "LoadAds interstitial"}));
}

}  // namespace
}  // namespace sdktest
