#pragma once
// ZRAdsToQNAdsAdpater: the production ad adapter. Init builds the four ad units (banner,
// rectangle, interstitial without interval, rewarded video) and starts the ad manager with
// them; before Init every query answers false and both shows answer Error (5).
#include <memory>
#include <string>
#include <vector>

#include "sdk/IADSAdapter.h"
#include "sdk/ads/ZRAdsManager.h"

namespace Zarn {

class ZRAdsToQNAdsAdpater : public IADSAdapter {
public:
  static constexpr const char* kZhSuffix = "-zh";
  // The analytics mission reported each time a rewarded video is asked to show.
  static constexpr const char* kRewardedMission = "观看视频";

  // Runs once; later calls do nothing. With `isZhAds` and the language "zh-cn" the four ad ids
  // of QNADSManager get "-zh" appended for the rest of the run.
  void Init(const std::string& adsConfig, float scaleFactor, bool isZhAds);
  bool IsInit() const { return m_Init; }

  ZRPluginSDK::ZRAdsManager::UnitList createZRAdsUnit(bool isZhAds);

  void ShowBanner(const std::string& adsID) override;
  void ShowBanner(const std::string& adsID, glm::vec2 pos, engine::Camera* camera) override;
  void HideBanner(const std::string& adsID) override;
  void ForceUpdatePosition(const std::string& adsID, int x, int y) override;
  // The units reload by themselves after every close or failure.
  void PreLoadInterstitial() override {}
  void PreLoadRewardedVideo() override {}
  int ShowInterstitial() override;
  int ShowRewardedVideo() override;
  bool AdsIsPermission(const std::string& adsID) override;
  bool AdsIsReady(const std::string& adsID) override;

private:
  std::unique_ptr<ZRPluginSDK::ZRAdsUnit> createBanner();
  std::unique_ptr<ZRPluginSDK::ZRAdsUnit> createRect();
  std::unique_ptr<ZRPluginSDK::ZRAdsUnit> createInterstitial();
  std::unique_ptr<ZRPluginSDK::ZRAdsUnit> createRewardedvideo();

  bool m_Init = false;
};

}  // namespace Zarn
