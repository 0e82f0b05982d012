#pragma once
// The older name of the one process-wide reset (ProcessReset.h); it resets everything, the
// game's state and the engine's. The few pieces below do not register their own reset yet, so
// they are reset here first; each moves into the registry where it is created.
#include <optional>

#include "common/ProcessReset.h"
#include "game/screens/AchievementScene.h"
#include "game/screens/CardStageScene.h"
#include "game/screens/GKachievementScene.h"
#include "game/screens/QNLevelSelectChoice.h"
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
  Zarn::CardStageScene::pagenum = 0;
  Zarn::QNLevelSelectChoice::SetStyleOverride(std::nullopt);
  Zarn::GKachievementScene::pagenum = 0;
  Zarn::AchievementScene::m_Page = 0;
  ResetProcessState();
}

}  // namespace testsupport
