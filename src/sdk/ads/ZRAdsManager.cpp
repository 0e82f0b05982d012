/*
 * Owns the ad units by id and carries requests down to them and native callbacks up to them.
 * Requests look the unit up directly on the caller's thread. Callbacks go through post, which
 * queues a job that looks the unit up later on the frame loop. Init must run on that loop's
 * thread, and the native SDK has to be started before the units, which take their plugin from the
 * bridge.
 */
#include "sdk/ads/ZRAdsManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"
#include "sdk/bridge/ZRPluginSDKUtils.h"

namespace Zarn::ZRPluginSDK {

void ZRAdsManager::Init(UnitList list, const std::string& adsConfig, float scaleFactor) {
  ZRPluginSDKMgr::InitADS(adsConfig, scaleFactor);
  // Listening starts before the first Load, so the callbacks of these loads are not missed.
  ZRPluginSDKMgr::SetADSListener(this);
  // The dispatcher is made here, on the frame loop's thread, before any callback can need it.
  engine::MainThreadDispatcher::Instance();
  for (std::unique_ptr<ZRAdsUnit>& unit : list) {
    if (!unit) continue;
    // Create comes first because Load does nothing until the unit holds a plugin. Load callbacks
    // are only queued, so by the time they run on the frame loop the unit is in the map.
    unit->Create();
    unit->Load();
    std::string id = unit->AdsID();
    m_ADSUnits[std::move(id)] = std::move(unit);
  }
}

ZRAdsUnit* ZRAdsManager::Unit(const std::string& adsID) const {
  auto it = m_ADSUnits.find(adsID);
  return it == m_ADSUnits.end() ? nullptr : it->second.get();
}

ZRAdsCode ZRAdsManager::ShowAds(const std::string& adsID) {
  ZRAdsUnit* unit = Unit(adsID);
  return unit ? unit->ShowAds() : ZRAdsCode::Null;
}

ZRAdsCode ZRAdsManager::ShowAds(const std::string& adsID, glm::vec2 pos, const engine::Camera* camera) {
  ZRAdsUnit* unit = Unit(adsID);
  if (!unit) return ZRAdsCode::Null;
  const glm::ivec2 screen = ZRPluginSDKUtils::GetCustomBannerPosition(pos, camera);
  // The move follows whatever the show answered, and the caller still gets the show's code.
  const ZRAdsCode code = unit->ShowAds();
  unit->ForceUpdatePosition(screen.x, screen.y);
  return code;
}

void ZRAdsManager::HideAds(const std::string& adsID) {
  if (ZRAdsUnit* unit = Unit(adsID)) unit->HideAds();
}

bool ZRAdsManager::AdsIsReady(const std::string& adsID) {
  ZRAdsUnit* unit = Unit(adsID);
  return unit && unit->AdsIsReady();
}

bool ZRAdsManager::AdsIsPermission(const std::string& adsID) {
  ZRAdsUnit* unit = Unit(adsID);
  return unit && unit->IsPermission();
}

void ZRAdsManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
  if (ZRAdsUnit* unit = Unit(adsID)) unit->ForceUpdatePosition(x, y);
}

// Runs on the callback's thread, so it touches neither the map nor a unit. The id and the call are
// copied into the job because the caller's references may be gone when it runs. Of `callback` only
// the pointer is kept, so pass a string literal.
template <typename Call>
void ZRAdsManager::post(const char* callback, const std::string& adsID, Call call) {
  // The job names the manager through SP() when it runs rather than capturing this, and looks
  // the unit up only then: a unit gone in between is simply not found.
  engine::MainThreadDispatcher::Instance().Post([callback, adsID, call = std::move(call)] {
    ZRAdsUnit* unit = ZRAdsManager::SP().Unit(adsID);
    if (!unit) {
      engine::LogWarning(std::string("ZRAdsManager: ") + callback + " for unknown ad id '" + adsID + "' ignored");
      return;
    }
    call(*unit);
  });
}

void ZRAdsManager::onAdLoaded(const std::string& adsID) {
  post("onAdLoaded", adsID, [](ZRAdsUnit& u) { u.onAdLoaded(); });
}

// The reason is dropped here; the unit learns only that the load failed.
void ZRAdsManager::onAdFailedToLoad(const std::string& adsID, const std::string&) {
  post("onAdFailedToLoad", adsID, [](ZRAdsUnit& u) { u.onAdFailedToLoad(); });
}

void ZRAdsManager::onAdStarted(const std::string& adsID) {
  post("onAdStarted", adsID, [](ZRAdsUnit& u) { u.onAdStarted(); });
}

void ZRAdsManager::onAdOpened(const std::string& adsID) {
  post("onAdOpened", adsID, [](ZRAdsUnit& u) { u.onAdOpened(); });
}

void ZRAdsManager::onAdClosed(const std::string& adsID) {
  post("onAdClosed", adsID, [](ZRAdsUnit& u) { u.onAdClosed(); });
}

void ZRAdsManager::onAdLeftApplication(const std::string& adsID) {
  post("onAdLeftApplication", adsID, [](ZRAdsUnit& u) { u.onAdLeftApplication(); });
}

void ZRAdsManager::onAdRewarded(const std::string& adsID, const std::string& type, float) {
  // The type is captured by value because the job outlives this call.
  post("onAdRewarded", adsID, [type](ZRAdsUnit& u) { u.onAdRewarded(type); });
}

void ZRAdsManager::onAdCompleted(const std::string& adsID) {
  post("onAdCompleted", adsID, [](ZRAdsUnit& u) { u.onAdCompleted(); });
}

void ZRAdsManager::Reset() {
  // Another listener set in the meantime stays in place. Jobs still queued find no unit afterwards
  // and end in the warning.
  if (ZRPluginSDKMgr::ADSListener() == this) ZRPluginSDKMgr::SetADSListener(nullptr);
  m_ADSUnits.clear();
}

}  // namespace Zarn::ZRPluginSDK
