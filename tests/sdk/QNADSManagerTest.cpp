/*
 * Checks the static ads facade: calls pass to whichever adapter is installed, and its answers come
 * back unaltered. The adapter and the ad ids are process-wide state, so the fixture resets them
 * before and after each test. Init installs an adapter, replaces one or, given null, removes it.
 * The recording adapter writes each call as a line, and the tests compare whole lists, so order,
 * arguments and stray calls all count.
 */
#include "sdk/QNADSManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "RecordingAdapters.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "sdk/QNAnalysis.h"

using sdktest::RecordingAdsAdapter;
using Zarn::QNADSManager;
using Zarn::ZRAdsCode;

namespace {

class QNADSManagerTest : public ::testing::Test {
protected:
  void SetUp() override { QNADSManager::Reset(); }
  void TearDown() override { QNADSManager::Reset(); }

  // Every facade operation once, with the default ids.
  static void CallEverything(engine::Camera* camera) {
    // The short form passes no position or camera, and the adapter logs it differently from the
    // long form on the next line.
    QNADSManager::ShowBanner(QNADSManager::BannerAdsID);
    QNADSManager::ShowBanner(QNADSManager::RectAdsID, glm::vec2(1.5f, -2.f), camera);
    QNADSManager::HideBanner(QNADSManager::BannerAdsID);
    QNADSManager::ForceUpdatePosition(QNADSManager::RectAdsID, 10, -20);
    QNADSManager::PreLoadInterstitial();
    QNADSManager::PreLoadRewardedVideo();
  }
};

TEST_F(QNADSManagerTest, WithoutAdapterEveryCallIsAcceptedAndAnswersFalseOrZero) {
  ASSERT_EQ(QNADSManager::Adapter(), nullptr);
  // Passes if nothing crashes: with no adapter there is nowhere to look for the calls.
  CallEverything(nullptr);
  EXPECT_FALSE(QNADSManager::AdsIsPermission(QNADSManager::RewardedvideoAdsID));
  EXPECT_FALSE(QNADSManager::AdsIsReady(QNADSManager::RewardedvideoAdsID));
  EXPECT_EQ(QNADSManager::ShowInterstitial(), static_cast<int>(ZRAdsCode::None));
  EXPECT_EQ(QNADSManager::ShowRewardedVideo(), 0);
}

TEST_F(QNADSManagerTest, InstalledAdapterReceivesCallsInOrderWithArguments) {
  auto adapter = std::make_shared<RecordingAdsAdapter>();
  QNADSManager::Init(adapter);
  EXPECT_EQ(QNADSManager::Adapter(), adapter.get());

  // The host owns the camera, so it has to stay in scope while the plain pointer is in use.
  engine::GameObject host("Main Camera");
  auto* camera = host.AddComponent<engine::Camera>();
  CallEverything(camera);
  // Checked here because the ShowBanner that follows passes a null camera.
  EXPECT_EQ(adapter->lastCamera, camera);
  QNADSManager::ShowBanner(QNADSManager::RectAdsID, glm::vec2(0.f, 0.f), nullptr);
  EXPECT_TRUE(QNADSManager::AdsIsPermission(QNADSManager::RewardedvideoAdsID));
  EXPECT_TRUE(QNADSManager::AdsIsReady(QNADSManager::InterstitialAdsID));
  QNADSManager::ShowInterstitial();
  QNADSManager::ShowRewardedVideo();

  // Eleven lines: six from CallEverything, one for the banner with a null camera, then two
  // questions and two shows. Floats appear with six decimals, so -2.f reads -2.000000.
  const std::vector<std::string> expected = {
      "ShowBanner banner",
      "ShowBanner rect 1.500000,-2.000000 camera",
      "HideBanner banner",
      "ForceUpdatePosition rect 10,-20",
      "PreLoadInterstitial",
      "PreLoadRewardedVideo",
      "ShowBanner rect 0.000000,0.000000 null",
      "AdsIsPermission rewardedvideo",
      "AdsIsReady interstitial",
      "ShowInterstitial",
      "ShowRewardedVideo",
  };
  EXPECT_EQ(adapter->calls, expected);
}

TEST_F(QNADSManagerTest, AnswersAreTheAdaptersUnchanged) {
  auto adapter = std::make_shared<RecordingAdsAdapter>();
  QNADSManager::Init(adapter);
  struct Case {
    bool permission, ready;
    int interstitial, rewarded;
  };
  // The four cases cover every pairing of the two flags. In the first, ready is false and
  // ShowInterstitial still returns 4, so the facade does not hold a show back on readiness. The
  // last returns 42, which shows the code is handed on as a plain number.
  for (const Case& c : {Case{true, false, 4, 5}, Case{false, true, 2, 3}, Case{false, false, 1, 0},
                        Case{true, true, 0, 42}}) {
    adapter->permission = c.permission;
    adapter->ready = c.ready;
    adapter->interstitialCode = c.interstitial;
    adapter->rewardedCode = c.rewarded;
    EXPECT_EQ(QNADSManager::AdsIsPermission("rewardedvideo"), c.permission);
    EXPECT_EQ(QNADSManager::AdsIsReady("rewardedvideo"), c.ready);
    EXPECT_EQ(QNADSManager::ShowInterstitial(), c.interstitial);
    EXPECT_EQ(QNADSManager::ShowRewardedVideo(), c.rewarded);
  }
}

TEST_F(QNADSManagerTest, RequestsBeforeInstallationAreLostAndReplacedAdaptersHearNothing) {
  QNADSManager::ShowBanner(QNADSManager::BannerAdsID);  // no adapter yet: dropped for good
  auto first = std::make_shared<RecordingAdsAdapter>();
  auto second = std::make_shared<RecordingAdsAdapter>();
  QNADSManager::Init(first);
  // Installing replays nothing: the banner asked for above does not reach the new adapter.
  EXPECT_TRUE(first->calls.empty());

  QNADSManager::HideBanner("banner");
  QNADSManager::Init(second);
  QNADSManager::ShowBanner("banner");
  // Null uninstalls, so the two calls below reach neither adapter and the question falls back to
  // false.
  QNADSManager::Init(nullptr);
  QNADSManager::ShowBanner("rect");
  EXPECT_FALSE(QNADSManager::AdsIsReady("rect"));

  EXPECT_EQ(first->calls, std::vector<std::string>{"HideBanner banner"});
  EXPECT_EQ(second->calls, std::vector<std::string>{"ShowBanner banner"});
}

TEST_F(QNADSManagerTest, ChangedIdsAreUsedByLaterCallsAndResetRestoresThem) {
  auto adapter = std::make_shared<RecordingAdsAdapter>();
  QNADSManager::Init(adapter);
  // The ids are plain mutable strings: "banner" becomes "banner-zh" for the rest of the process,
  // until Reset puts the default back.
  QNADSManager::BannerAdsID += "-zh";
  QNADSManager::ShowBanner(QNADSManager::BannerAdsID);
  EXPECT_EQ(adapter->calls, std::vector<std::string>{"ShowBanner banner-zh"});

  QNADSManager::Reset();
  EXPECT_EQ(QNADSManager::Adapter(), nullptr);
  EXPECT_EQ(QNADSManager::BannerAdsID, "banner");
  EXPECT_EQ(QNADSManager::RectAdsID, "rect");
  EXPECT_EQ(QNADSManager::InterstitialAdsID, "interstitial");
  EXPECT_EQ(QNADSManager::RewardedvideoAdsID, "rewardedvideo");
  EXPECT_EQ(QNADSManager::RewardedVideoOver_ADS, "RewardedVideoOverADS");
}

// The facade holds the only reference; uninstalling from inside the adapter's own call must not
// destroy the adapter while it runs, and its answer still reaches the caller.
TEST_F(QNADSManagerTest, AdapterMayUninstallItselfDuringItsOwnCall) {
  auto adapter = std::make_shared<RecordingAdsAdapter>();
  // Observes the adapter without owning it, so the test can tell when it is destroyed.
  std::weak_ptr<RecordingAdsAdapter> watch = adapter;
  adapter->rewardedCode = static_cast<int>(ZRAdsCode::OK);
  // Captures nothing; holding the adapter's shared pointer here would make it own itself and never
  // expire.
  adapter->onRewardedShow = [] { QNADSManager::Init(nullptr); };
  // Moved, not copied, so that the test keeps no reference that would hide an early destruction.
  QNADSManager::Init(std::move(adapter));

  // The hook empties the facade's slot in mid-call, so the call must hold a reference of its own
  // until the answer, 4 for OK, is returned.
  EXPECT_EQ(QNADSManager::ShowRewardedVideo(), 4);
  EXPECT_EQ(QNADSManager::Adapter(), nullptr);
  // That reference must also end with the call, or the adapter would live on.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
