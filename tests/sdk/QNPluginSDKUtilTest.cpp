// SDK start-up: the three configuration texts decrypted with the key and handed over as they
// are, the adapters and the back key bound, each text optional, and neither the key nor any
// decrypted text ever in the log.
#include "sdk/QNPluginSDKUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdkFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirector.h"
#include "sdk/AdsDebug.h"
#include "sdk/QNAnalysisAdpater.h"
#include "sdk/ZRAdsToQNAdsAdpater.h"

namespace sdktest {
namespace {

using Zarn::QNADSManager;
using Zarn::QNPluginSDKUtil;

constexpr const char* kKey = "bvkt3";  // the shipped content's application key

std::string SourceText(const std::string& name) {
  std::ifstream in(std::string(QUILLON_SOURCE_CONTENT_DIR) + "/sdk/" + name + ".json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class QNPluginSDKUtilTest : public SdkTest {
protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine::Resources::SetContentRoot(QUILLON_CONTENT_DIR);
    QNPluginSDKUtil::SetSystemFactory([this] { return system; });
  }
  void TearDown() override {
    QNPluginSDKUtil::Reset();
    Zarn::ZRDirector::EscapeButtonMethod.Clear();
    engine::Resources::Reset();
    SdkTest::TearDown();
  }
};

TEST_F(QNPluginSDKUtilTest, StartUpHandsTheDecryptedTextsOverUnchangedAndNeverLogsThem) {
  engine::LogCapture capture;
  QNPluginSDKUtil::Init(kKey);
  EXPECT_EQ(Zarn::ZRPluginSDK::ZRPluginSDKMgr::System(), system.get());
  const std::string other = SourceText("ZROtherSDKCfg");
  const std::string analytics = SourceText("ZRAnalyticsCfg");
  const std::string ads = SourceText("ZRADSCfg");
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(log().calls, (std::vector<std::string>{"InitOtherSDK " + other, "InitAnalysis " + analytics}));
  EXPECT_NE(dynamic_cast<Zarn::QNAnalysisAdpater*>(Zarn::QNAnalysis::Adapter()), nullptr);
  EXPECT_EQ(QNADSManager::Adapter(), nullptr) << "ads start later";

  QNPluginSDKUtil::_initADS();
  EXPECT_EQ(log().With("InitADS"), (std::vector<std::string>{"InitADS " + ads + " 1.000000"}));
  EXPECT_NE(dynamic_cast<Zarn::ZRAdsToQNAdsAdpater*>(QNADSManager::Adapter()), nullptr);

  // The back key asks the SDK to exit.
  Zarn::ZRDirector::EscapeButtonMethod.Invoke();
  EXPECT_EQ(log().With("ExiteGame").size(), 1u);

  // A wrong key: the failure names the resource and nothing else.
  QNADSManager::Init(nullptr);
  QNPluginSDKUtil::Init("wrong");
  QNPluginSDKUtil::_initADS();
  EXPECT_TRUE(capture.Contains("ZRADSCfg does not decrypt with the application key"));
  for (const std::string& line : capture.Lines()) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find(kKey), std::string::npos);
    EXPECT_EQ(line.find("wrong"), std::string::npos);
    for (const std::string* text : {&other, &analytics, &ads}) {
      // Any distinctive stretch of a text would do; its first line past the brace is one.
      EXPECT_EQ(line.find(text->substr(4, 20)), std::string::npos);
    }
  }
  EXPECT_EQ(QNADSManager::Adapter(), nullptr);
}

TEST_F(QNPluginSDKUtilTest, MissingTextsSkipTheirStepsAndLeaveTheGameWithoutAds) {
  const auto empty = std::filesystem::temp_directory_path() / "quillon-sdk-empty-content";
  std::filesystem::create_directories(empty / "Resources");
  engine::Resources::SetContentRoot(empty.string());
  QNPluginSDKUtil::Init(kKey);
  QNPluginSDKUtil::_initADS();
  EXPECT_TRUE(log().calls.empty());
  EXPECT_EQ(Zarn::QNAnalysis::Adapter(), nullptr);
  EXPECT_EQ(QNADSManager::Adapter(), nullptr);
  EXPECT_FALSE(Zarn::ZRDirector::EscapeButtonMethod.HasSubscribers());
  std::filesystem::remove_all(empty);
}

TEST_F(QNPluginSDKUtilTest, AdapterChoice) {
  // An adapter that is already in place is kept.
  auto mine = std::make_shared<Zarn::AdsDebug>();
  QNADSManager::Init(mine);
  QNPluginSDKUtil::Init(kKey);
  QNPluginSDKUtil::_initADS();
  EXPECT_EQ(QNADSManager::Adapter(), mine.get());
  EXPECT_TRUE(log().With("InitADS").empty());

  // Debug mode installs the debug adapter without starting the ad SDK.
  QNADSManager::Init(nullptr);
  QNPluginSDKUtil::SetAdsDebug(true);
  QNPluginSDKUtil::_initADS();
  EXPECT_NE(dynamic_cast<Zarn::AdsDebug*>(QNADSManager::Adapter()), nullptr);
  EXPECT_TRUE(log().With("InitADS").empty());
}

TEST_F(QNPluginSDKUtilTest, ChineseAdSetOffAndroidOnly) {
  engine::Application::SetSystemLanguageOverride(engine::SystemLanguage::ChineseSimplified);
  for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::Linux}) {
    QNADSManager::Reset();
    Zarn::ZRPluginSDK::ZRAdsManager::SP().Reset();
    engine::Application::SetPlatform(platform);
    QNPluginSDKUtil::Init(kKey);
    QNPluginSDKUtil::_initADS();
    const bool android = platform == engine::RuntimePlatform::Android;
    EXPECT_EQ(QNADSManager::BannerAdsID, android ? "banner" : "banner-zh");
    EXPECT_EQ(QNADSManager::RectAdsID, android ? "rect" : "rect-zh");
    EXPECT_EQ(QNADSManager::InterstitialAdsID, android ? "interstitial" : "interstitial-zh");
    EXPECT_EQ(QNADSManager::RewardedvideoAdsID, android ? "rewardedvideo" : "rewardedvideo-zh");
  }
  engine::Application::SetSystemLanguageOverride(std::nullopt);
}

}  // namespace
}  // namespace sdktest
