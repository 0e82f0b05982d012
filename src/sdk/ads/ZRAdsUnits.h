#pragma once
// The three kinds of ad unit: banners (the bottom banner and the rectangle ad), interstitials
// and rewarded videos.
#include "sdk/ads/ZRAdsUnit.h"

namespace Zarn::ZRPluginSDK {

// Shows without asking whether anything is loaded; the native side shows one when it can.
class ZRBannerUnit : public ZRAdsUnit {
public:
  explicit ZRBannerUnit(std::string adsID) : ZRAdsUnit(std::move(adsID), false) {}
  ZRAdsCode ShowAds() override;
};

// A full-screen ad with an optional minimum interval between two shows. In manual mode a show
// request goes through only once the interval has run out; in automatic mode the unit shows
// itself whenever it runs out and ignores requests.
class ZRInterstitialUnit : public ZRAdsUnit {
public:
  explicit ZRInterstitialUnit(std::string adsID) : ZRAdsUnit(std::move(adsID), false) {}

  // `time` <= 0: no interval. A positive interval starts the clock now.
  void Init(bool autoShow, float time);
  ZRAdsCode ShowAds() override;
  void onAdLoaded() override { ZRAdsUnit::onAdLoaded(); }
  void onAdFailedToLoad() override { ZRAdsUnit::onAdFailedToLoad(); }
  void onAdOpened() override;
  void onAdClosed() override;

  bool TimeFull() const { return m_TimeFull; }
  bool Timing() const { return m_Timing; }
  float CurTime() const { return m_CurTime; }

private:
  ZRAdsCode _showInterstitial();
  void _interstitialTime(float dlt);

  bool m_TimeFullAuto = false;
  float m_FullTime = 0.f;
  bool m_Timing = false;
  float m_CurTime = 0.f;
  bool m_TimeFull = false;
};

// A video the player watches for a reward. Its outcome is raised as "RewardedVideoOverADS"
// with [bool rewarded] when the native side reports the reward.
class ZRRewardedvideoUnit : public ZRAdsUnit {
public:
  static constexpr const char* kCompleteType = "complete";

  explicit ZRRewardedvideoUnit(std::string adsID) : ZRAdsUnit(std::move(adsID), true) {}

  // Permission is asked before readiness: a player without permission hears so even when a
  // video is loaded.
  ZRAdsCode ShowAds() override;
  void onAdLoaded() override { ZRAdsUnit::onAdLoaded(); }
  void onAdFailedToLoad() override { ZRAdsUnit::onAdFailedToLoad(); }
  void onAdClosed() override;
  void onAdStarted() override;
  void onAdRewarded(const std::string& type) override;

private:
  void _rewardedVideoOver(bool isOK);
};

}  // namespace Zarn::ZRPluginSDK
