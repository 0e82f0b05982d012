// The platform-neutral bridge: installing a system, the calls that need one, and the banner
// position mapping from world or screen points to top-left pixels.
#include "sdk/bridge/ZRPluginSDKMgr.h"

#include <gtest/gtest.h>

#include "FakeSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "frame/ZRLaunchApp.h"
#include "sdk/bridge/ZRPluginSDKUtils.h"

namespace sdktest {
namespace {

using Zarn::ZRPluginSDK::ZRPluginSDKMgr;
using Zarn::ZRPluginSDK::ZRPluginSDKUtils;

class ZRPluginSDKMgrTest : public ::testing::Test {
protected:
  void TearDown() override {
    ZRPluginSDKMgr::Reset();
    engine::Screen::Reset();
  }
};

TEST_F(ZRPluginSDKMgrTest, NullSystemIsRefusedAndNothingWorksWithoutOne) {
  try {
    ZRPluginSDKMgr::Init(nullptr);
    FAIL() << "no error";
  } catch (const Zarn::ZRNullReferenceException& e) {
    EXPECT_STREQ(e.what(), "System is Null");
  }
  EXPECT_THROW(ZRPluginSDKMgr::ChannelName(), Zarn::ZRNullReferenceException);
  EXPECT_THROW(ZRPluginSDKMgr::ADSPlugin(), Zarn::ZRNullReferenceException);
}

TEST_F(ZRPluginSDKMgrTest, CallsGoToTheInstalledSystemAndPluginsAppearWithTheirInit) {
  auto system = std::make_shared<FakeSystem>();
  ZRPluginSDKMgr::Init(system);
  EXPECT_EQ(ZRPluginSDKMgr::ADSPlugin(), nullptr);
  EXPECT_EQ(ZRPluginSDKMgr::AnalysisPlugin(), nullptr);
  ZRPluginSDKMgr::InitOtherSDK("o");
  ZRPluginSDKMgr::InitAnalysis("a");
  ZRPluginSDKMgr::InitADS("d", 0.25f);
  ZRPluginSDKMgr::SetAppPauseOnBackground(true);
  ZRPluginSDKMgr::ExiteGame();
  EXPECT_EQ(ZRPluginSDKMgr::ChannelName(), "googleplay");
  EXPECT_NE(ZRPluginSDKMgr::ADSPlugin(), nullptr);
  EXPECT_NE(ZRPluginSDKMgr::AnalysisPlugin(), nullptr);
  EXPECT_NE(ZRPluginSDKMgr::OtherSDKPlugin(), nullptr);
  EXPECT_EQ(system->log->calls, (std::vector<std::string>{"InitOtherSDK o", "InitAnalysis a", "InitADS d 0.250000",
                                                          "SetAppPauseOnBackground true", "ExiteGame"}));
}

TEST_F(ZRPluginSDKMgrTest, BannerPositionCountsPixelsFromTheTopLeft) {
  engine::Screen::SetSize(1080, 1920);
  // Without a camera the point is a screen point (from the bottom-left) already.
  EXPECT_EQ(ZRPluginSDKUtils::GetCustomBannerPosition({100.9f, 200.7f}, nullptr), glm::ivec2(100, 1720));
  EXPECT_EQ(ZRPluginSDKUtils::GetCustomBannerPosition({-3.5f, 0.f}, nullptr), glm::ivec2(-3, 1920));

  // A camera at the origin showing 19.2 world units of height: 100 pixels per unit.
  engine::GameObject host("Main Camera");
  auto* camera = host.AddComponent<engine::Camera>();
  camera->setOrthographicSize(9.6f);
  EXPECT_EQ(ZRPluginSDKUtils::GetCustomBannerPosition({0.f, 0.f}, camera), glm::ivec2(540, 960));
  EXPECT_EQ(ZRPluginSDKUtils::GetCustomBannerPosition({1.f, -6.f}, camera), glm::ivec2(640, 1560));
}

}  // namespace
}  // namespace sdktest
