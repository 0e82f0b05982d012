// The rewarded-video flow: the two refusals and their localized dialogs, the outcome handed
// to the newest caller only, and an adapter that reports inside its own show call.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "engine/platform/Application.h"
#include "sdk/AdsUtils.h"

namespace panelstest {
namespace {

using Zarn::AdsUtils;

class AdsUtilsTest : public PanelsTest {
protected:
  void TearDown() override {
    engine::Application::SetSystemLanguageOverride(std::nullopt);
    PanelsTest::TearDown();
  }

  // A handler that notes each outcome (-1 for a payload that is not one bool).
  Zarn::ZREventHandler Note(int caller) {
    return [this, caller](std::string_view, const Zarn::ZREventArgs& args) {
      heard.push_back({caller, args.size() == 1 && args[0].Is<bool>() ? int(args[0].As<bool>()) : -1});
    };
  }

  std::vector<std::pair<int, int>> heard;  // (caller, outcome)
};

TEST_F(AdsUtilsTest, RefusedVideoShowsOneLocalizedMessageAndNeverCallsBack) {
  struct Case {
    const char* name;
    bool adapter, permission, ready;
    engine::SystemLanguage language;
    std::string msg, close;
  };
  const Case cases[] = {
      {"no adapter", false, false, false, engine::SystemLanguage::English, "No Permission!", "close"},
      {"no permission", true, false, true, engine::SystemLanguage::French, "No Permission!", "close"},
      {"not loaded", true, true, false, engine::SystemLanguage::English, "No RewardedVideo!", "close"},
      {"zh-cn, no permission", true, false, true, engine::SystemLanguage::ChineseSimplified,
       "没有权限，无法获得广告!", "关闭"},
      {"zh-cn, not loaded", true, true, false, engine::SystemLanguage::Chinese, "视频广告未填充!", "关闭"},
  };
  InstallDialogs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsUtils::SP().Reset();  // the texts are chosen once per run
    engine::Application::SetSystemLanguageOverride(c.language);
    Zarn::QNADSManager::Init(nullptr);
    FakeAds* ads = nullptr;
    if (c.adapter) {
      ads = &InstallAds();
      ads->permission = c.permission;
      ads->ready = c.ready;
      ads->outcome = true;
    }
    dialogs.clear();
    AdsUtils::SP().ShowRewardedVideo(Note(1));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "");
    EXPECT_EQ(dialogs[0].msg, c.msg);
    EXPECT_EQ(dialogs[0].close, c.close);
    if (ads) {
      EXPECT_EQ(ads->rewardedShows, 0) << "a refused video never reaches the SDK";
    }
    EXPECT_FALSE(AdsUtils::SP().IsWaiting());
  }
  // A later outcome from elsewhere reaches nobody.
  Send(Zarn::QNADSManager::RewardedVideoOver_ADS, {true});
  EXPECT_TRUE(heard.empty());
}

TEST_F(AdsUtilsTest, OutcomeReachesTheNewestCallerOnce) {
  FakeAds& ads = InstallAds();
  AdsUtils::SP().ShowRewardedVideo(Note(1));
  AdsUtils::SP().ShowRewardedVideo(Note(2));  // before the first video's outcome
  EXPECT_EQ(ads.rewardedShows, 2);
  Send(Zarn::QNADSManager::RewardedVideoOver_ADS, {false});
  Send(Zarn::QNADSManager::RewardedVideoOver_ADS, {true});
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{2, 0}}));
  EXPECT_FALSE(AdsUtils::SP().IsWaiting());
}

TEST_F(AdsUtilsTest, SynchronousAdapterOutcomeArrivesBeforeTheShowReturns) {
  FakeAds& ads = InstallAds();
  ads.outcome = true;
  AdsUtils::SP().ShowRewardedVideo(Note(1));
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 1}}));

  // A handler that asks for the next video at once keeps its new request.
  ads.outcome = std::nullopt;
  heard.clear();
  AdsUtils::SP().ShowRewardedVideo([this](std::string_view, const Zarn::ZREventArgs&) {
    heard.push_back({3, 1});
    AdsUtils::SP().ShowRewardedVideo(Note(4));
  });
  Send(Zarn::QNADSManager::RewardedVideoOver_ADS, {true});
  Frames(1);  // the purge of the removed registration must not drop the new one
  Send(Zarn::QNADSManager::RewardedVideoOver_ADS, {true});
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{3, 1}, {4, 1}}));
}

}  // namespace
}  // namespace panelstest
