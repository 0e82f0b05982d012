#pragma once
// IADSAdapter: what stands behind the ad facade QNADSManager. The production adapter drives
// the ad units; a debug adapter grants everything; tests install one that records calls.
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Camera;
}

namespace Zarn {

class IADSAdapter {
public:
  virtual ~IADSAdapter() = default;

  virtual void ShowBanner(const std::string& adsID) = 0;
  // `pos` is a world position that `camera` maps to the screen; the camera may be null.
  virtual void ShowBanner(const std::string& adsID, glm::vec2 pos, engine::Camera* camera) = 0;
  virtual void HideBanner(const std::string& adsID) = 0;
  virtual void ForceUpdatePosition(const std::string& adsID, int x, int y) = 0;
  virtual void PreLoadInterstitial() = 0;
  virtual void PreLoadRewardedVideo() = 0;
  // Both shows answer a ZRAdsCode value as an integer.
  virtual int ShowInterstitial() = 0;
  virtual int ShowRewardedVideo() = 0;
  virtual bool AdsIsPermission(const std::string& adsID) = 0;
  virtual bool AdsIsReady(const std::string& adsID) = 0;
};

}  // namespace Zarn
