/*
 * Passes the game's ad calls on to ZRAdsManager, using the ad ids kept in QNADSManager. Init has
 * to run first: it builds the units, hands them to the manager and then sets m_Init, which the
 * show, hide, move and query calls check. Results of the full-screen shows go back as the integer
 * value of ZRAdsCode.
 */
#include "sdk/ZRAdsToQNAdsAdpater.h"

#include "engine/platform/Application.h"
#include "engine/render/TextMesh.h"
#include "sdk/QNADSManager.h"
#include "sdk/QNAnalysis.h"
#include "sdk/ads/ZRAdsUnits.h"

namespace Zarn {

using ZRPluginSDK::ZRAdsManager;

void ZRAdsToQNAdsAdpater::Init(const std::string& adsConfig, float scaleFactor, bool isZhAds) {
  if (m_Init) return;
  ZRAdsManager::SP().Init(createZRAdsUnit(isZhAds), adsConfig, scaleFactor);
  // Set only once the manager has taken the units, so an exception on the way leaves the adapter
  // closed and Init can be called again.
  m_Init = true;
}

ZRAdsManager::UnitList ZRAdsToQNAdsAdpater::createZRAdsUnit(bool isZhAds) {
  // The ids must change before the units are built. A unit copies its id, and later shows look it
  // up through the same QNADSManager strings, so an id "x" has to become "x-zh" in both places.
  if (isZhAds && engine::LanguageCodeOf(engine::Application::systemLanguage()) == "zh-cn") {
    // Once per run: an id that already carries the suffix keeps it as it is.
    for (std::string* id : {&QNADSManager::BannerAdsID, &QNADSManager::RectAdsID, &QNADSManager::InterstitialAdsID,
                            &QNADSManager::RewardedvideoAdsID}) {
      if (!id->ends_with(kZhSuffix)) *id += kZhSuffix;
    }
  }
  ZRAdsManager::UnitList list;
  list.reserve(4);
  list.push_back(createBanner());
  list.push_back(createRect());
  list.push_back(createInterstitial());
  list.push_back(createRewardedvideo());
  return list;
}

std::unique_ptr<ZRPluginSDK::ZRAdsUnit> ZRAdsToQNAdsAdpater::createBanner() {
  return std::make_unique<ZRPluginSDK::ZRBannerUnit>(QNADSManager::BannerAdsID);
}

std::unique_ptr<ZRPluginSDK::ZRAdsUnit> ZRAdsToQNAdsAdpater::createRect() {
  // The rectangle ad is a banner unit as well; only its id tells the two apart.
  return std::make_unique<ZRPluginSDK::ZRBannerUnit>(QNADSManager::RectAdsID);
}

std::unique_ptr<ZRPluginSDK::ZRAdsUnit> ZRAdsToQNAdsAdpater::createInterstitial() {
  auto unit = std::make_unique<ZRPluginSDK::ZRInterstitialUnit>(QNADSManager::InterstitialAdsID);
  // Manual showing without an interval: every request shows an ad whenever one is loaded.
  unit->Init(false, -1.f);
  return unit;
}

std::unique_ptr<ZRPluginSDK::ZRAdsUnit> ZRAdsToQNAdsAdpater::createRewardedvideo() {
  return std::make_unique<ZRPluginSDK::ZRRewardedvideoUnit>(QNADSManager::RewardedvideoAdsID);
}

void ZRAdsToQNAdsAdpater::ShowBanner(const std::string& adsID) {
  // The manager's result is dropped here, so an id without a unit passes silently.
  if (m_Init) ZRAdsManager::SP().ShowAds(adsID);
}

void ZRAdsToQNAdsAdpater::ShowBanner(const std::string& adsID, glm::vec2 pos, engine::Camera* camera) {
  if (m_Init) ZRAdsManager::SP().ShowAds(adsID, pos, camera);
}

void ZRAdsToQNAdsAdpater::HideBanner(const std::string& adsID) {
  if (m_Init) ZRAdsManager::SP().HideAds(adsID);
}

void ZRAdsToQNAdsAdpater::ForceUpdatePosition(const std::string& adsID, int x, int y) {
  if (m_Init) ZRAdsManager::SP().ForceUpdatePosition(adsID, x, y);
}

int ZRAdsToQNAdsAdpater::ShowInterstitial() {
  if (!m_Init) return static_cast<int>(ZRAdsCode::Error);
  return static_cast<int>(ZRAdsManager::SP().ShowAds(QNADSManager::InterstitialAdsID));
}

int ZRAdsToQNAdsAdpater::ShowRewardedVideo() {
  if (!m_Init) return static_cast<int>(ZRAdsCode::Error);
  // Reported before the show is tried, so requests that end in NoPermission or NoReady count as
  // begun too.
  QNAnalysis::onBegin(kRewardedMission);
  return static_cast<int>(ZRAdsManager::SP().ShowAds(QNADSManager::RewardedvideoAdsID));
}

bool ZRAdsToQNAdsAdpater::AdsIsPermission(const std::string& adsID) {
  return m_Init && ZRAdsManager::SP().AdsIsPermission(adsID);
}

bool ZRAdsToQNAdsAdpater::AdsIsReady(const std::string& adsID) {
  return m_Init && ZRAdsManager::SP().AdsIsReady(adsID);
}

}  // namespace Zarn
