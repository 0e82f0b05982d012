#pragma once
// The older name of the one process-wide reset (ProcessReset.h); it resets everything, the
// game's state and the engine's. The few pieces below do not register their own reset yet, so
// they are reset here first; each moves into the registry where it is created.
#include <optional>

#include "common/ProcessReset.h"
#include "sdk/QNPluginSDKUtil.h"
#include "sdk/QNRewardLedger.h"
#include "sdk/ads/ZRAdsManager.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace testsupport {

inline void ResetGameState() {
  Zarn::ZRPluginSDK::ZRAdsManager::SP().Reset();
  Zarn::ZRPluginSDK::ZRPluginSDKMgr::Reset();
  Zarn::QNPluginSDKUtil::Reset();
  Zarn::QNRewardLedger::SP().Reset();
  ResetProcessState();
}

}  // namespace testsupport
