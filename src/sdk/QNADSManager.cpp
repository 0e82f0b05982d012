/*
 * Passes each ad request to one shared adapter slot through the two Forward helpers, which also
 * settle what happens while the slot is empty. Calls with a result name their own fallback, false
 * for the queries and ZRAdsCode::None for the shows; the others simply end. Ad ids are handed on
 * unchecked, so an unknown id is left to the adapter. Reset is registered when the program loads
 * and restores both the slot and the id strings.
 */
#include "sdk/QNADSManager.h"

#include <utility>

#include "engine/core/ResetRegistry.h"

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kADSManagerReset =
    engine::RegisterReset("Zarn::QNADSManager", engine::ResetStage::Adapters, &QNADSManager::Reset);

namespace {

// Runs `call` on the installed adapter, holding it for the length of the call so that an
// adapter which installs another one from inside its own operation is not destroyed mid-call.
template <typename Result, typename Call>
Result Forward(const std::shared_ptr<IADSAdapter>& installed, Result fallback, Call&& call) {
  // `installed` refers to the static slot itself, which Init or Reset may change during the call;
  // only this copy keeps the running adapter alive.
  std::shared_ptr<IADSAdapter> adapter = installed;
  if (!adapter) return fallback;
  return std::forward<Call>(call)(*adapter);
}

template <typename Call>
void Forward(const std::shared_ptr<IADSAdapter>& installed, Call&& call) {
  std::shared_ptr<IADSAdapter> adapter = installed;
  if (adapter) std::forward<Call>(call)(*adapter);
}

}  // namespace

void QNADSManager::Init(std::shared_ptr<IADSAdapter> adapter) { m_ADSAdapter = std::move(adapter); }

void QNADSManager::ShowBanner(const std::string& adsID) {
  Forward(m_ADSAdapter, [&](IADSAdapter& a) { a.ShowBanner(adsID); });
}

void QNADSManager::ShowBanner(const std::string& adsID, glm::vec2 pos, engine::Camera* camera) {
  Forward(m_ADSAdapter, [&](IADSAdapter& a) { a.ShowBanner(adsID, pos, camera); });
}

void QNADSManager::HideBanner(const std::string& adsID) {
  Forward(m_ADSAdapter, [&](IADSAdapter& a) { a.HideBanner(adsID); });
}

void QNADSManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
  Forward(m_ADSAdapter, [&](IADSAdapter& a) { a.ForceUpdatePosition(adsID, x, y); });
}

bool QNADSManager::AdsIsPermission(const std::string& adsID) {
  return Forward(m_ADSAdapter, false, [&](IADSAdapter& a) { return a.AdsIsPermission(adsID); });
}

bool QNADSManager::AdsIsReady(const std::string& adsID) {
  return Forward(m_ADSAdapter, false, [&](IADSAdapter& a) { return a.AdsIsReady(adsID); });
}

void QNADSManager::PreLoadInterstitial() {
  Forward(m_ADSAdapter, [](IADSAdapter& a) { a.PreLoadInterstitial(); });
}

void QNADSManager::PreLoadRewardedVideo() {
  Forward(m_ADSAdapter, [](IADSAdapter& a) { a.PreLoadRewardedVideo(); });
}

int QNADSManager::ShowInterstitial() {
  // Result is deduced from the fallback alone, so the cast makes Forward return int, as the
  // adapter does.
  return Forward(m_ADSAdapter, static_cast<int>(ZRAdsCode::None),
                 [](IADSAdapter& a) { return a.ShowInterstitial(); });
}

int QNADSManager::ShowRewardedVideo() {
  return Forward(m_ADSAdapter, static_cast<int>(ZRAdsCode::None),
                 [](IADSAdapter& a) { return a.ShowRewardedVideo(); });
}

void QNADSManager::Reset() {
  m_ADSAdapter.reset();
  // These strings are writable, so a suffix added during a run stays until the defaults are put
  // back here; keep them equal to the initial values in the class.
  RewardedVideoOver_ADS = "RewardedVideoOverADS";
  BannerAdsID = "banner";
  RectAdsID = "rect";
  InterstitialAdsID = "interstitial";
  RewardedvideoAdsID = "rewardedvideo";
}

}  // namespace Zarn
