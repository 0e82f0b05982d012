#pragma once
// ZRDesktopSystem: the native SDK as the desktop provides it. Ads come from the simulated ad
// network (drawn in the window unless made without a view), analytics go to a log file in the
// data folder, the channel is the runner's --channel, and the back key's exit asks the player
// through the native dialog before it quits.
#include <memory>
#include <string>

#include "sdk/bridge/ZRSystem.h"
#include "sdk/desktop/ZRDesktopAdsSettings.h"

namespace Zarn {

class ZRDesktopAdsPlugin;
class ZRNativeDialog;

class ZRDesktopSystem : public ZRPluginSDK::ZRSystem {
public:
  ZRDesktopSystem(ZRDesktopAdsSettings settings, std::string channel, bool withView = true);

  // With the settings' "off" the ad network never starts: no placement is permitted or loaded.
  void InitADS(const std::string& adsCfg, float scaleFactor) override;
  void InitAnalysis(const std::string& analysisCfg) override;
  void InitOtherSDK(const std::string& otherSDKCfg) override;
  void SetAppPauseOnBackground(bool pause) override { m_pauseOnBackground = pause; }
  // Asks "quit the game?" through the native dialog; yes quits. A second press while the
  // question is open, or in the frame it was answered, asks nothing more.
  void ExiteGame() override;

  std::string ChannelName() override { return m_channel; }
  std::shared_ptr<ZRPluginSDK::ZRADSPlugin> ADSPlugin() override;
  std::shared_ptr<ZRPluginSDK::ZRAnalysisPlugin> AnalysisPlugin() override { return m_analysis; }
  std::shared_ptr<ZRPluginSDK::ZROtherSDKPlugin> OtherSDKPlugin() override { return m_other; }

  ZRDesktopAdsPlugin* Ads() const { return m_ads.get(); }
  bool PauseOnBackground() const { return m_pauseOnBackground; }
  bool IsAskingToQuit() const;

private:
  ZRDesktopAdsSettings m_settings;
  std::string m_channel;
  bool m_withView;
  bool m_pauseOnBackground = false;
  std::shared_ptr<ZRDesktopAdsPlugin> m_ads;
  std::shared_ptr<ZRPluginSDK::ZRAnalysisPlugin> m_analysis;
  std::shared_ptr<ZRPluginSDK::ZROtherSDKPlugin> m_other;
  std::weak_ptr<ZRNativeDialog> m_quitDialog;
  // Shared with the dialog's handler, which may outlive this system.
  std::shared_ptr<int> m_answeredFrame = std::make_shared<int>(-1);
};

}  // namespace Zarn
