// The desktop's simulated ad network behind the real ad manager: its settings, fill 1 and 0,
// a fixed sequence for a seed, rewards only for a video watched to the end, and the analytics
// log file.
#include "sdk/desktop/ZRDesktopAdsPlugin.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "sdk/ZRAdsToQNAdsAdpater.h"
#include "sdk/desktop/ZRDesktopAnalyticsPlugin.h"
#include "sdk/desktop/ZRDesktopSystem.h"

namespace sdktest {
namespace {

using Zarn::QNADSManager;
using Zarn::ZRAdsCode;
using Zarn::ZRDesktopAdsPlugin;
using Zarn::ZRDesktopAdsSettings;

// Runs a simulated ad network on simulated time and checks what the game sees of it. A settings
// text goes through `Apply` into `ZRDesktopAdsSettings`, from which `Start` builds a desktop
// system, installs it and puts the production adapter over it. `Run` then moves the network and
// the game forward in small steps, and outcomes collect in `heard`. The seed test drives a plugin
// alone, without adapter or frames, and the analytics test reads its file back from disk.
TEST(ZRDesktopAdsSettingsTest, OverridesAndTheirErrors) {
  ZRDesktopAdsSettings s;
  EXPECT_EQ(s.Apply("fill=0.5,seed=7,delay=2,video=8,fail=banner+rect-zh,deny=rewardedvideo"), std::nullopt);
  EXPECT_FLOAT_EQ(s.fill, 0.5f);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_FLOAT_EQ(s.loadDelay, 2.f);
  EXPECT_FLOAT_EQ(s.videoSeconds, 8.f);
  // Both lists match with or without the "-zh" suffix: "banner" covers "banner-zh", and "rect-zh"
  // covers "rect".
  EXPECT_TRUE(s.AlwaysFails("banner-zh"));
  EXPECT_TRUE(s.AlwaysFails("rect"));
  EXPECT_TRUE(s.IsDenied("rewardedvideo-zh"));
  EXPECT_FALSE(s.IsDenied("banner"));
  EXPECT_EQ(s.Apply("off,debug"), std::nullopt);
  // The deny list does not name the banner, which was allowed a moment ago; `off` denies it.
  EXPECT_TRUE(s.off && s.debug && s.IsDenied("banner"));

  // Values out of range, text that is no number, a fractional seed, an unknown key, a key without
  // a value, and a number that is not finite.
  const char* bad[] = {"fill=2", "fill=x", "seed=-1", "seed=1.5", "delay=-3", "colour=red", "fill", "video=nan"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    ZRDesktopAdsSettings t;
    // The valid "seed=3" comes before the bad entry, yet the seed stays at its default of 1.
    // Settings stored one by one while reading would leave 3.
    const auto error = t.Apply(std::string("seed=3,") + text);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(t.seed, 1u) << "a bad list changes nothing";
  }
}

class ZRDesktopAdsTest : public SdkTest {
protected:
  // The production adapter over a desktop system with these settings (no window).
  ZRDesktopAdsPlugin& Start(const std::string& overrides) {
    ZRDesktopAdsSettings settings;
    EXPECT_EQ(settings.Apply(overrides), std::nullopt);
    desktop = std::make_shared<Zarn::ZRDesktopSystem>(settings, "", false);
    // The system has to be installed before `adapter->Init`, which reaches the ads plugin through
    // this manager.
    Zarn::ZRPluginSDK::ZRPluginSDKMgr::Init(desktop);
    auto adapter = std::make_shared<Zarn::ZRAdsToQNAdsAdpater>();
    adapter->Init("cfg", 1.f, false);
    QNADSManager::Init(adapter);
    // The reference belongs to the system held in `desktop` and lasts no longer than it. With
    // "off" there is no plugin to refer to, so `Start` must not be given that setting.
    return *desktop->Ads();
  }
  // Frames of `dt` seconds: the network's clock, then the game's frame.
  void Run(float seconds, float dt = 0.1f) {
    // Sums of 0.1f do not land exactly on the target. The slack of 1e-4 keeps a sum just below it
    // from causing one more step: `Run(0.6f)` makes 6 steps.
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      // The network goes first, so what it reports in a step can reach the game in the frame of
      // the same step.
      desktop->Ads()->Tick(dt);
      Frame(dt);
    }
  }
  Zarn::ZREventHandler Note() {
    return [this](std::string_view, const Zarn::ZREventArgs& a) { heard.push_back(a[0].As<bool>()); };
  }

  std::shared_ptr<Zarn::ZRDesktopSystem> desktop;
  std::vector<bool> heard;
};

TEST_F(ZRDesktopAdsTest, AtFillOneTheVideoPlaysAndRewardsOnlyWhenWatchedToTheEnd) {
  ZRDesktopAdsPlugin& ads = Start("fill=1,delay=0.5,video=5");
  EXPECT_FALSE(QNADSManager::AdsIsReady("rewardedvideo")) << "loads take their delay";
  Run(0.6f);
  ASSERT_TRUE(QNADSManager::AdsIsReady("rewardedvideo"));

  Zarn::AdsUtils::SP().ShowRewardedVideo(Note());
  ASSERT_TRUE(ads.Current());
  // The video lasts 5 s: 4.5 s leave it unfinished, and the 0.6 s that follow take it to 5.1 s.
  Run(4.5f);
  EXPECT_TRUE(heard.empty());
  Run(0.6f);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  // The reward has been heard already, so it hangs on the watched time and not on the close. The
  // close is what starts the next load.
  ads.Close();
  Run(1.f);
  EXPECT_TRUE(QNADSManager::AdsIsReady("rewardedvideo")) << "the next one loads after the close";

  // Closed early: not rewarded.
  Zarn::AdsUtils::SP().ShowRewardedVideo(Note());
  Run(1.f);
  // One second into a video of five. The caller still gets an answer, false, and is not left
  // waiting.
  ads.Close();
  Run(0.2f);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));

  // "Skip to end" counts as watched.
  Run(1.f);
  Zarn::AdsUtils::SP().ShowRewardedVideo(Note());
  ads.SkipToEnd();
  Run(0.2f);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(ZRDesktopAdsTest, AtFillZeroNothingLoadsAndTheUnitsRetryEveryTenSeconds) {
  ZRDesktopAdsPlugin& ads = Start("fill=0,delay=0.5");
  Run(1.f);
  EXPECT_FALSE(QNADSManager::AdsIsReady("rewardedvideo"));
  EXPECT_TRUE(QNADSManager::AdsIsPermission("rewardedvideo"));
  // Permission is given, so the refusal has to name the missing ad and not the permission.
  EXPECT_EQ(QNADSManager::ShowRewardedVideo(), int(ZRAdsCode::NoReady));
  EXPECT_FALSE(ads.Current());
  EXPECT_TRUE(Zarn::ZRPluginSDK::ZRAdsManager::SP().Unit("rewardedvideo")->IsFailed());
  Run(10.f);
  // By now 11 s have passed and the first failure, about 0.5 s in, is over ten seconds old. Either
  // a retry is under way or its countdown has run out; both are accepted, so the exact step does
  // not matter.
  EXPECT_TRUE(ads.Placements().at("rewardedvideo").loading || ads.Placements().at("rewardedvideo").answerIn <= 0.f);
}

TEST_F(ZRDesktopAdsTest, PermissionAndOffSettings) {
  Start("deny=rewardedvideo");
  Run(1.f);
  EXPECT_FALSE(QNADSManager::AdsIsPermission("rewardedvideo"));
  EXPECT_EQ(QNADSManager::ShowRewardedVideo(), int(ZRAdsCode::NoPermission));
  EXPECT_TRUE(QNADSManager::AdsIsPermission("banner"));

  // The ad manager is a singleton that still holds the units made over the first system, so it is
  // emptied before the second one is set up.
  Zarn::ZRPluginSDK::ZRAdsManager::SP().Reset();
  ZRDesktopAdsSettings off;
  off.off = true;
  desktop = std::make_shared<Zarn::ZRDesktopSystem>(off, "", false);
  Zarn::ZRPluginSDK::ZRPluginSDKMgr::Init(desktop);
  auto adapter = std::make_shared<Zarn::ZRAdsToQNAdsAdpater>();
  adapter->Init("cfg", 1.f, false);
  QNADSManager::Init(adapter);
  // No plugin exists at all here, which is why the steps of `Start` are written out above;
  // permission must still answer false.
  EXPECT_EQ(desktop->Ads(), nullptr);
  EXPECT_FALSE(QNADSManager::AdsIsPermission("rewardedvideo"));
}

TEST_F(ZRDesktopAdsTest, HalfFillIsAFixedSequenceForASeed) {
  auto sequence = [](std::uint32_t seed) {
    ZRDesktopAdsSettings s;
    s.fill = 0.5f;
    s.seed = seed;
    // With no delay, `Tick(0.f)` is enough to have the load answered in the same round.
    s.loadDelay = 0.f;
    ZRDesktopAdsPlugin plugin(s);
    plugin.Create("banner");
    std::string out;
    for (int i = 0; i < 32; ++i) {
      plugin.LoadAds("banner");
      plugin.Tick(0.f);
      out += plugin.Placements().at("banner").loaded ? '1' : '0';
      // Showing, destroying and creating again gives each round a new placement, so every digit
      // comes from a load of its own.
      plugin.ShowAds("banner");
      plugin.Destory("banner");
      plugin.Create("banner");
    }
    return out;
  };
  const std::string seven = sequence(7);
  EXPECT_EQ(seven, sequence(7));
  EXPECT_NE(seven, sequence(8));
  // Both digits must occur in the 32 rounds; otherwise a network that always or never fills could
  // pass as a fixed sequence.
  EXPECT_NE(seven.find('1'), std::string::npos);
  EXPECT_NE(seven.find('0'), std::string::npos);
}

TEST_F(ZRDesktopAdsTest, AnalyticsWritesOneJsonLinePerReport) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("quillon-analytics-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Zarn::ZRDesktopAnalyticsPlugin analytics(folder.string());
  analytics.onBegin("关卡12");
  analytics.onFaild("观看视频", "未看完视频");
  // One value of each kind: a number, a text and an absent value, which has to become a JSON null
  // under its key.
  analytics.CustomEvent("shop", {{"gold", 5.0}, {"item", std::string("key")}, {"none", std::monostate{}}});
  analytics.CustomEvent("empty", {});
  // The plugin is still alive while the file is read, so each report must have reached the file by
  // the time its call returned.
  std::ifstream in(analytics.FilePath());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["call"], "onBegin");
  EXPECT_EQ(lines[0]["mission"], "关卡12");
  EXPECT_EQ(lines[1]["cause"], "未看完视频");
  EXPECT_EQ(lines[2]["parameters"]["gold"], 5.0);
  EXPECT_EQ(lines[2]["parameters"]["item"], "key");
  EXPECT_TRUE(lines[2]["parameters"]["none"].is_null());
  // An event without parameters writes null, not an empty object.
  EXPECT_TRUE(lines[3]["parameters"].is_null());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sdktest
