/*
 * Answers both show calls with OK at once; the rewarded one first raises its outcome, provided an
 * event bus exists.
 */
#include "sdk/AdsDebug.h"

#include "frame/ZREventManager.h"
#include "sdk/QNADSManager.h"
#include "sdk/ZRAdsCode.h"

namespace Zarn {

int AdsDebug::ShowInterstitial() { return static_cast<int>(ZRAdsCode::OK); }

int AdsDebug::ShowRewardedVideo() {
  if (ZREventManager* bus = ZREventManager::TrySP())
    bus->ExecuteEvent(QNADSManager::RewardedVideoOver_ADS, ZREventArgs{ZRValue(true)});
  return static_cast<int>(ZRAdsCode::OK);
}

}  // namespace Zarn
