#pragma once
// IZRADSListener: the receiver of the native ad SDK's callbacks (the ad manager). The first
// argument is always the ad id the game created the placement with. The bridge may call these
// on any thread; the receiver moves them to the frame loop before touching game state.
#include <string>

namespace Zarn::ZRPluginSDK {

class IZRADSListener {
public:
  virtual ~IZRADSListener() = default;

  virtual void onAdLoaded(const std::string& adsID) = 0;
  virtual void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) = 0;
  virtual void onAdStarted(const std::string& adsID) = 0;
  virtual void onAdOpened(const std::string& adsID) = 0;
  virtual void onAdClosed(const std::string& adsID) = 0;
  virtual void onAdLeftApplication(const std::string& adsID) = 0;
  // `type` "complete" means the video was watched to the end; anything else is no reward.
  virtual void onAdRewarded(const std::string& adsID, const std::string& type, float amount) = 0;
  virtual void onAdCompleted(const std::string& adsID) = 0;
};

}  // namespace Zarn::ZRPluginSDK
