/*
 * Implements how each kind of ad shows and what its callbacks trigger. Interstitials may run a
 * clock, fed by the scheduler through _interstitialTime, that decides when ShowAds or the unit
 * itself may show. Interstitials and videos load their next ad on closing. A video's reward leaves
 * as an event on the bus.
 */
#include "sdk/ads/ZRAdsUnits.h"

#include "frame/ZREventManager.h"
#include "frame/ZRSchedule.h"
#include "sdk/ads/ZRAdsManager.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace Zarn::ZRPluginSDK {

ZRAdsCode ZRBannerUnit::ShowAds() {
  if (plugin()) plugin()->ShowAds(m_AdsID);
  return ZRAdsCode::None;
}

void ZRInterstitialUnit::Init(bool autoShow, float time) {
  m_TimeFullAuto = autoShow;
  m_FullTime = time;
  if (time > 0.f) {
    m_Timing = true;
    if (ZRSchedule* schedule = ZRSchedule::TrySP())
      schedule->AddScheduleEntry(ZRLoopHandler::Bind<&ZRInterstitialUnit::_interstitialTime>(this), this, false);
  }
}

ZRAdsCode ZRInterstitialUnit::_showInterstitial() {
  if (!AdsIsReady()) return ZRAdsCode::NoReady;
  // No null check is needed: AdsIsReady answers false without a plugin.
  plugin()->ShowAds(m_AdsID);
  return ZRAdsCode::OK;
}

ZRAdsCode ZRInterstitialUnit::ShowAds() {
  if (m_TimeFullAuto) return ZRAdsCode::None;
  if (m_FullTime <= 0.f) return _showInterstitial();
  // With a manual interval of 30 seconds, requests answer None until the clock reaches 30. The
  // next one tries to show; on NoReady m_TimeFull stays set, so a further request can try at once.
  if (!m_TimeFull) return ZRAdsCode::None;
  const ZRAdsCode code = _showInterstitial();
  if (code == ZRAdsCode::OK) {
    m_TimeFull = false;
    m_Timing = true;
  }
  return code;
}

void ZRInterstitialUnit::_interstitialTime(float dlt) {
  if (!m_Timing) return;
  m_CurTime += dlt;
  if (m_CurTime < m_FullTime) return;
  if (!m_TimeFullAuto) {
    m_TimeFull = true;
    // The clock stops here and restarts only after a successful show, so the interval counts from
    // that show.
    m_Timing = false;
    m_CurTime = 0.f;
    return;
  }
  // Automatic mode keeps the clock full and tries again every frame until an ad shows.
  if (m_IsFailed) return;
  if (_showInterstitial() == ZRAdsCode::OK) m_CurTime = 0.f;
}

void ZRInterstitialUnit::onAdOpened() { ZRPluginSDKMgr::SetAppPauseOnBackground(true); }

void ZRInterstitialUnit::onAdClosed() {
  ZRPluginSDKMgr::SetAppPauseOnBackground(false);
  Load();
}

ZRAdsCode ZRRewardedvideoUnit::ShowAds() {
  if (!IsPermission()) return ZRAdsCode::NoPermission;
  if (!AdsIsReady()) return ZRAdsCode::NoReady;
  plugin()->ShowAds(m_AdsID);
  return ZRAdsCode::OK;
}

void ZRRewardedvideoUnit::onAdStarted() { ZRPluginSDKMgr::SetAppPauseOnBackground(true); }

void ZRRewardedvideoUnit::onAdClosed() {
  ZRPluginSDKMgr::SetAppPauseOnBackground(false);
  Load();
}

// A type other than "complete" still raises the event, with false, so listeners learn of an
// unrewarded end too.
void ZRRewardedvideoUnit::onAdRewarded(const std::string& type) { _rewardedVideoOver(type == kCompleteType); }

void ZRRewardedvideoUnit::_rewardedVideoOver(bool isOK) {
  if (ZREventManager* bus = ZREventManager::TrySP())
    bus->ExecuteEvent(ZRAdsManager::RewardedVideoOver_ADS, ZREventArgs{ZRValue(isOK)});
}

}  // namespace Zarn::ZRPluginSDK
