#pragma once
// QNADSManager: the one door through which scenes and panels reach advertisements.
//
// Every call names one of the four ad ids and is forwarded to the installed IADSAdapter.
// Until an adapter is installed every call is accepted and does nothing: queries answer false,
// shows answer 0 (ZRAdsCode::None), and a banner request is dropped, not kept for later.
//
// The ids are variables because ad start-up may switch the whole run to another ad set by
// suffixing them; every later call reads the changed ids. Main thread only.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "sdk/IADSAdapter.h"
#include "sdk/ZRAdsCode.h"

namespace Zarn {

class QNADSManager {
public:
  QNADSManager() = delete;

  // Tag raised on the event bus when a rewarded video ends; one bool: the reward was earned.
  static inline std::string RewardedVideoOver_ADS = "RewardedVideoOverADS";
  static inline std::string BannerAdsID = "banner";              // bottom banner in levels
  static inline std::string RectAdsID = "rect";                  // win and lose panels
  static inline std::string InterstitialAdsID = "interstitial";  // full screen
  static inline std::string RewardedvideoAdsID = "rewardedvideo";

  // The band a bottom banner takes, in reference pixels of the 1080x1920 screen the level
  // canvases are drawn for (they match the screen's height). A standard phone banner is 50 to
  // 90 dp high; 150 reference pixels covers it on common phones. Levels keep this band free:
  // the bag strip (content/Resources/BagPanel.prefab.json) stands on top of it, and the
  // desktop's simulated banner is drawn exactly this high.
  static constexpr float BannerReferenceHeight = 150.f;
  static constexpr float ReferenceScreenHeight = 1920.f;

  // Installs `adapter`, replacing any earlier one; null uninstalls.
  static void Init(std::shared_ptr<IADSAdapter> adapter);
  static IADSAdapter* Adapter() { return m_ADSAdapter.get(); }

  // Banner shows report nothing back: the adapter's code is not a caller's business.
  static void ShowBanner(const std::string& adsID);
  static void ShowBanner(const std::string& adsID, glm::vec2 pos, engine::Camera* camera);
  static void HideBanner(const std::string& adsID);
  static void ForceUpdatePosition(const std::string& adsID, int x, int y);
  static bool AdsIsPermission(const std::string& adsID);
  static bool AdsIsReady(const std::string& adsID);
  static void PreLoadInterstitial();
  static void PreLoadRewardedVideo();
  // The adapter's code unchanged; 0 without an adapter.
  static int ShowInterstitial();
  static int ShowRewardedVideo();

  // Back to the state of a fresh run: no adapter, the default ids. For test fixtures.
  static void Reset();

private:
  static inline std::shared_ptr<IADSAdapter> m_ADSAdapter;
};

}  // namespace Zarn
