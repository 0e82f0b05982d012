#pragma once
// ZRAdsManager: keeps one ad unit per ad id and is the single listener of the native SDK's ad
// callbacks.
//
// Callbacks may arrive on any thread. Each is queued onto the frame loop through the
// main-thread dispatcher and returns at once; on the frame loop the unit is looked up by id and
// told. Callbacks keep their order and run once each; one naming an id without a unit is
// logged and dropped. The units are touched only on the frame loop.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "frame/ZRSingleton.h"
#include "sdk/ZRAdsCode.h"
#include "sdk/ads/ZRAdsUnit.h"
#include "sdk/bridge/IZRADSListener.h"

namespace engine {
class Camera;
}

namespace Zarn::ZRPluginSDK {

class ZRAdsManager final : public ZRSingleton<ZRAdsManager>, public IZRADSListener {
public:
  static inline const std::string RewardedVideoOver_ADS = "RewardedVideoOverADS";

  using UnitList = std::vector<std::unique_ptr<ZRAdsUnit>>;

  // Starts the native ad SDK with `adsConfig`, listens to it, then creates and loads each unit
  // in list order. A second unit with the same id replaces the first.
  void Init(UnitList list, const std::string& adsConfig, float scaleFactor);

  ZRAdsCode ShowAds(const std::string& adsID);
  // `pos` is mapped to top-left screen pixels; the unit is shown first, then moved there.
  ZRAdsCode ShowAds(const std::string& adsID, glm::vec2 pos, const engine::Camera* camera);
  void HideAds(const std::string& adsID);
  bool AdsIsReady(const std::string& adsID);
  bool AdsIsPermission(const std::string& adsID);
  void ForceUpdatePosition(const std::string& adsID, int x, int y);
  void Empty() {}

  ZRAdsUnit* Unit(const std::string& adsID) const;
  std::size_t UnitCount() const { return m_ADSUnits.size(); }

  void onAdLoaded(const std::string& adsID) override;
  void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) override;
  void onAdStarted(const std::string& adsID) override;
  void onAdOpened(const std::string& adsID) override;
  void onAdClosed(const std::string& adsID) override;
  void onAdLeftApplication(const std::string& adsID) override;
  void onAdRewarded(const std::string& adsID, const std::string& type, float amount) override;
  void onAdCompleted(const std::string& adsID) override;

  // No units and no longer the bridge's listener (tests).
  void Reset();

private:
  friend class ZRSingleton<ZRAdsManager>;
  ZRAdsManager() = default;

  // Queues `call` for the unit `adsID` onto the frame loop.
  template <typename Call>
  void post(const char* callback, const std::string& adsID, Call call);

  std::map<std::string, std::unique_ptr<ZRAdsUnit>> m_ADSUnits;
};

}  // namespace Zarn::ZRPluginSDK
