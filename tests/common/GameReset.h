#pragma once
// Process-wide state the game keeps on top of the engine's: the director and its managers, the
// drag in progress, the dialog service, the ad and analytics adapters, the game configuration,
// the launch registry, the tables, the tweens and the state machines' globals. Game fixtures
// call ResetGameState in SetUp and TearDown.
#include "common/EngineReset.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "frame/ZRDirector.h"
#include "fsm/FsmGlobals.h"
#include "frame/ZRLaunchApp.h"
#include "game/inventory/DragManager.h"
#include "game/inventory/QNAtlasManager.h"
#include "game/level/LevelManager.h"
#include "game/config/QNConfig.h"
#include "game/screens/AchievementMgr.h"
#include "game/screens/AchievementScene.h"
#include "game/screens/CardStageScene.h"
#include "game/screens/GKachievementScene.h"
#include "game/screens/QNLevelSelectChoice.h"
#include "game/screens/StageScene.h"
#include "game/level/QNFsmController.h"
#include "sdk/AdsUtils.h"
#include "sdk/QNADSManager.h"
#include "sdk/QNAnalysis.h"
#include "sdk/QNPluginSDKUtil.h"
#include "sdk/QNRewardLedger.h"
#include "sdk/ads/ZRAdsManager.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"
#include "tween/TweenManager.h"
#include "ui/widgets/ZRNativeDialogPlugin.h"

namespace testsupport {

inline void ResetGameState() {
  Zarn::ZRNativeDialogPlugin::Install(nullptr);
  Zarn::QNADSManager::Reset();
  Zarn::QNAnalysis::Reset();
  Zarn::AdsUtils::SP().Reset();
  Zarn::ZRPluginSDK::ZRAdsManager::SP().Reset();
  Zarn::ZRPluginSDK::ZRPluginSDKMgr::Reset();
  Zarn::QNPluginSDKUtil::Reset();
  Zarn::QNRewardLedger::SP().Reset();
  Zarn::ZRDirector::Teardown();
  Zarn::DragManager::SP().Reset();
  Zarn::StageScene::ResetLists();
  Zarn::CardStageScene::pagenum = 0;
  Zarn::QNLevelSelectChoice::SetStyleOverride(std::nullopt);
  Zarn::GKachievementScene::pagenum = 0;
  Zarn::AchievementScene::m_Page = 0;
  Zarn::AchievementMgr::SP().ResetAchievementVo();
  Zarn::QNAtlasManager::SP().Reset();
  Zarn::LevelManager::SP().Reset();
  Zarn::QNFsmController::ResetSP();
  tween::TweenManager::RemoveFrameHook();
  tween::TweenManager::Reset();
  fsm::FsmGlobals::Instance().Reset();
  ResetEngineState();
  Zarn::QNConfig::Reset();
  Zarn::ZRLaunchRegistry::Clear();
  Zarn::AchievementVoCfgMgr::SP().Reset();
  Zarn::BagItemCombineVoCfgMgr::SP().Reset();
  Zarn::BagItemVoCfgMgr::SP().Reset();
  Zarn::LevelVoCfgMgr::SP().Reset();
  Zarn::TipVoCfgMgr::SP().Reset();
  Zarn::AnswerVoCfgMgr::SP().Reset();
  Zarn::ChannelInfoVoCfgMgr::SP().Reset();
}

}  // namespace testsupport
