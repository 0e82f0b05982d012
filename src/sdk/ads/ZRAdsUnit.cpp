/*
 * Forwards one placement's requests to the native ad plugin and retries failed loads. Create
 * fetches the plugin and has to come first: without it the forwarding calls do nothing and the
 * queries answer false. The load callbacks keep m_IsFailed and the reload timer in step.
 */
#include "sdk/ads/ZRAdsUnit.h"

#include <utility>

#include "frame/ZRSchedule.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace Zarn::ZRPluginSDK {

ZRAdsUnit::ZRAdsUnit(std::string adsID, bool isRewardedvideo)
    : m_AdsID(std::move(adsID)), m_IsRewardedVideoAds(isRewardedvideo) {}

ZRAdsUnit::~ZRAdsUnit() {
  // The scheduler's entries are bound to this object, so they must go before it does. TrySP allows
  // for a scheduler that is already gone.
  if (ZRSchedule* schedule = ZRSchedule::TrySP()) schedule->OnTargetDestroyed(this);
}

void ZRAdsUnit::Create() {
  m_ZRADSPlugin = ZRPluginSDKMgr::ADSPlugin();
  if (m_ZRADSPlugin) m_ZRADSPlugin->Create(m_AdsID);
}

void ZRAdsUnit::Load() {
  if (m_ZRADSPlugin) m_ZRADSPlugin->LoadAds(m_AdsID);
}

void ZRAdsUnit::HideAds() {
  if (m_ZRADSPlugin) m_ZRADSPlugin->HideAds(m_AdsID);
}

bool ZRAdsUnit::AdsIsReady() { return m_ZRADSPlugin && m_ZRADSPlugin->AdsIsReady(m_AdsID); }

void ZRAdsUnit::ForceUpdatePosition(int x, int y) {
  if (m_ZRADSPlugin) m_ZRADSPlugin->ForceUpdatePosition(m_AdsID, x, y);
}

void ZRAdsUnit::Destory() {
  if (m_ZRADSPlugin) m_ZRADSPlugin->Destory(m_AdsID);
}

bool ZRAdsUnit::IsPermission() { return m_ZRADSPlugin && m_ZRADSPlugin->IsPermission(m_AdsID); }

void ZRAdsUnit::onAdLoaded() {
  m_IsFailed = false;
  // Handler and target must match those used in onAdFailedToLoad, or the timer is not found and
  // keeps reloading.
  if (ZRSchedule* schedule = ZRSchedule::TrySP())
    schedule->RemoveSchedule(ZRLoopHandler::Bind<&ZRAdsUnit::_timerLoadAds>(this), this);
}

void ZRAdsUnit::onAdFailedToLoad() {
  m_IsFailed = true;
  // Registering the same handler again restarts the one timer instead of adding a second.
  if (ZRSchedule* schedule = ZRSchedule::TrySP())
    schedule->AddScheduleTimer(ZRLoopHandler::Bind<&ZRAdsUnit::_timerLoadAds>(this), this, m_ReLoadTime, 0.f, 0,
                               kReLoadTimerPriority, false);
}

void ZRAdsUnit::_timerLoadAds(float) { Load(); }

}  // namespace Zarn::ZRPluginSDK
