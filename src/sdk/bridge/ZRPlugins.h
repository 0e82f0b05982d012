#pragma once
// The three plugins a platform's SDK system hands out once the matching part of the native SDK
// has been initialised: ads, analytics and calls into other SDKs on the device. Every call runs
// on the frame loop's thread. A platform implementation may raise an error from any call when
// its native side fails; the plugins do not catch.
#include <map>
#include <string>

#include "sdk/IAnalysisAdapter.h"

namespace Zarn::ZRPluginSDK {

// One native ad placement per ad id ("banner", "rect", "interstitial", "rewardedvideo").
class ZRADSPlugin {
public:
  virtual ~ZRADSPlugin() = default;

  virtual void Create(const std::string& name) = 0;
  virtual void LoadAds(const std::string& name) = 0;
  virtual void ShowAds(const std::string& name) = 0;
  virtual void HideAds(const std::string& name) = 0;
  virtual bool AdsIsReady(const std::string& name) = 0;
  // Screen pixels from the top-left corner: where a banner-type placement appears.
  virtual void ForceUpdatePosition(const std::string& name, int x, int y) = 0;
  virtual void Destory(const std::string& name) = 0;
  virtual bool IsPermission(const std::string& name) = 0;
};

class ZRAnalysisPlugin {
public:
  virtual ~ZRAnalysisPlugin() = default;

  // `parameters` empty stands for an absent map.
  virtual void CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) = 0;
  virtual void onBegin(const std::string& missionID) = 0;
  virtual void onCompleted(const std::string& missionID) = 0;
  virtual void onFaild(const std::string& missionID, const std::string& failedCause) = 0;
};

class ZROtherSDKPlugin {
public:
  virtual ~ZROtherSDKPlugin() = default;

  // Runs `methodName` of the SDK named `sdkName`; the base does nothing.
  virtual void CustomMethod(const std::string& sdkName, const std::string& methodName) {
    (void)sdkName;
    (void)methodName;
  }
};

}  // namespace Zarn::ZRPluginSDK
