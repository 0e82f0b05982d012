#pragma once
// ZRSystem: one platform's native SDK. The three initialisations start the matching part of the
// SDK with its configuration text and make the plugin through which the game then reaches it;
// before its initialisation a plugin is null.
#include <memory>
#include <string>

#include "sdk/bridge/ZRPlugins.h"

namespace Zarn::ZRPluginSDK {

class IZRADSListener;

class ZRSystem {
public:
  virtual ~ZRSystem() = default;

  // `scaleFactor` is device pixels per UI reference pixel, for placing banners.
  virtual void InitADS(const std::string& adsCfg, float scaleFactor) = 0;
  virtual void InitAnalysis(const std::string& analysisCfg) = 0;
  virtual void InitOtherSDK(const std::string& otherSDKCfg) = 0;
  // Whether the app pauses while a full-screen ad covers it.
  virtual void SetAppPauseOnBackground(bool pause) { (void)pause; }
  // Hands the exit of the game to the platform (the back button).
  virtual void ExiteGame() {}

  virtual std::string ChannelName() = 0;
  virtual std::shared_ptr<ZRADSPlugin> ADSPlugin() = 0;
  virtual std::shared_ptr<ZRAnalysisPlugin> AnalysisPlugin() = 0;
  virtual std::shared_ptr<ZROtherSDKPlugin> OtherSDKPlugin() = 0;
};

}  // namespace Zarn::ZRPluginSDK
