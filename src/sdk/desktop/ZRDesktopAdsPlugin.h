#pragma once
// ZRDesktopAdsPlugin: the desktop's simulated ad network, the native side of the ad units.
//
// Each load answers after the settings' delay, filled or not by a seeded generator, so a run is
// the same every time for the same settings and clock. A banner-type placement ("banner",
// "rect") is visible while shown and loaded, at the point ForceUpdatePosition last gave (its
// centre, in screen pixels from the top-left; the bottom centre until then). A full-screen
// placement ("interstitial", "rewardedvideo") plays for its length once shown: a rewarded
// video that runs to its end reports "complete", one closed before that reports "cancel";
// either then reports its close. A shown ad is used up; the unit loads the next.
//
// Callbacks go to the bridge's listener as the native SDK's would. Tick advances the clock;
// the on-screen view (ZRDesktopAdsView) calls it every frame and draws what State describes.
#include <map>
#include <optional>
#include <random>
#include <string>

#include <glm/vec2.hpp>

#include "sdk/bridge/ZRPlugins.h"
#include "sdk/desktop/ZRDesktopAdsSettings.h"

namespace Zarn {

class ZRDesktopAdsPlugin : public ZRPluginSDK::ZRADSPlugin {
public:
  enum class Kind { Banner,
                    Interstitial,
                    RewardedVideo };

  struct Placement {
    Kind kind = Kind::Banner;
    bool loading = false;
    float answerIn = 0.f;  // seconds until the pending load answers
    bool loaded = false;
    bool shown = false;  // banner-type: asked to show (visible while loaded)
    std::optional<glm::ivec2> position;
  };

  // The full-screen ad on screen, if any.
  struct Playing {
    std::string id;
    Kind kind = Kind::Interstitial;
    float remaining = 0.f;
    bool finished = false;
  };

  explicit ZRDesktopAdsPlugin(ZRDesktopAdsSettings settings);

  static Kind KindOf(const std::string& adsID);

  void Create(const std::string& name) override;
  void LoadAds(const std::string& name) override;
  void ShowAds(const std::string& name) override;
  void HideAds(const std::string& name) override;
  bool AdsIsReady(const std::string& name) override;
  void ForceUpdatePosition(const std::string& name, int x, int y) override;
  void Destory(const std::string& name) override;
  bool IsPermission(const std::string& name) override;

  // Advances pending loads and the playing ad by `seconds`.
  void Tick(float seconds);
  // The player's buttons on a full-screen ad.
  void Close();
  void SkipToEnd();

  const std::map<std::string, Placement>& Placements() const { return m_placements; }
  const std::optional<Playing>& Current() const { return m_playing; }
  const ZRDesktopAdsSettings& Settings() const { return m_settings; }
  // The banner-type placements to draw: shown and loaded.
  bool IsVisible(const Placement& p) const { return p.kind == Kind::Banner && p.shown && p.loaded; }

private:
  void finish();
  bool rollFill();

  ZRDesktopAdsSettings m_settings;
  std::mt19937 m_random;
  std::map<std::string, Placement> m_placements;
  std::optional<Playing> m_playing;
};

}  // namespace Zarn
