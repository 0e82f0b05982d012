#pragma once
// AdsDebug: an ad adapter for running the game without any ad network. Every ad is permitted
// and ready, interstitials answer OK without showing anything, and a rewarded video is
// rewarded at once: "RewardedVideoOverADS" [true] is raised before ShowRewardedVideo returns.
#include "sdk/IADSAdapter.h"

namespace Zarn {

class AdsDebug : public IADSAdapter {
public:
  void ShowBanner(const std::string&) override {}
  void ShowBanner(const std::string&, glm::vec2, engine::Camera*) override {}
  void HideBanner(const std::string&) override {}
  void ForceUpdatePosition(const std::string&, int, int) override {}
  void PreLoadInterstitial() override {}
  void PreLoadRewardedVideo() override {}
  int ShowInterstitial() override;
  int ShowRewardedVideo() override;
  bool AdsIsPermission(const std::string&) override { return true; }
  bool AdsIsReady(const std::string&) override { return true; }
};

}  // namespace Zarn
