#pragma once
// ZRAdsUnit: one native ad placement, named by its ad id.
//
// A unit is created and asked to load by the ad manager's Init; it answers show requests with a
// ZRAdsCode, and turns the native callbacks (delivered on the frame loop by the manager) into
// its own state. A failed load starts a repeating reload timer (every m_ReLoadTime seconds,
// restarted by a further failure) that a successful load removes. A unit that goes away takes
// its scheduler entries with it, so its timers never fire afterwards.
#include <memory>
#include <string>

#include "sdk/ZRAdsCode.h"
#include "sdk/bridge/ZRPlugins.h"

namespace Zarn::ZRPluginSDK {

class ZRAdsUnit {
public:
  static constexpr float kDefaultReLoadTime = 10.f;
  static constexpr int kReLoadTimerPriority = 1000;

  ZRAdsUnit(std::string adsID, bool isRewardedvideo);
  virtual ~ZRAdsUnit();
  ZRAdsUnit(const ZRAdsUnit&) = delete;
  ZRAdsUnit& operator=(const ZRAdsUnit&) = delete;

  bool IsRewardedVideoAds() const { return m_IsRewardedVideoAds; }
  const std::string& AdsID() const { return m_AdsID; }
  bool IsFailed() const { return m_IsFailed; }
  float ReLoadTime() const { return m_ReLoadTime; }

  // Takes the bridge's current ad plugin and creates the native placement.
  void Create();
  void Load();
  void SetReLoadTime(float time) { m_ReLoadTime = time; }

  virtual ZRAdsCode ShowAds() { return ZRAdsCode::None; }
  virtual void HideAds();
  virtual bool AdsIsReady();
  virtual void ForceUpdatePosition(int x, int y);
  virtual void Destory();
  virtual bool IsPermission();

  virtual void onAdLoaded();
  virtual void onAdFailedToLoad();
  virtual void onAdOpened() {}
  virtual void onAdClosed() {}
  virtual void onAdLeftApplication() {}
  virtual void onAdStarted() {}
  virtual void onAdRewarded(const std::string& type) { (void)type; }
  virtual void onAdCompleted() {}

protected:
  ZRADSPlugin* plugin() const { return m_ZRADSPlugin.get(); }
  void _timerLoadAds(float dlt);

  std::string m_AdsID;
  bool m_IsRewardedVideoAds = false;
  // Null until Create: a unit that was never created natively asks nothing of the SDK.
  std::shared_ptr<ZRADSPlugin> m_ZRADSPlugin;
  float m_ReLoadTime = kDefaultReLoadTime;
  bool m_IsFailed = false;
};

}  // namespace Zarn::ZRPluginSDK
