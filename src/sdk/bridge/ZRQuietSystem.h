#pragma once
// ZRQuietSystem: a platform without a native SDK. Nothing is started, no plugin is ever made
// and no channel is named, so ads are never permitted and reports are dropped. It is the
// system of builds and tests that install no other.
#include "sdk/bridge/ZRSystem.h"

namespace Zarn::ZRPluginSDK {

class ZRQuietSystem : public ZRSystem {
public:
  void InitADS(const std::string&, float) override {}
  void InitAnalysis(const std::string&) override {}
  void InitOtherSDK(const std::string&) override {}
  std::string ChannelName() override { return {}; }
  std::shared_ptr<ZRADSPlugin> ADSPlugin() override { return nullptr; }
  std::shared_ptr<ZRAnalysisPlugin> AnalysisPlugin() override { return nullptr; }
  std::shared_ptr<ZROtherSDKPlugin> OtherSDKPlugin() override { return nullptr; }
};

}  // namespace Zarn::ZRPluginSDK
