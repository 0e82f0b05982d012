#include "frame/Launch.h"

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRExecuteMgr.h"
#include "game/GameLaunch.h"
#include "game/inventory/DragManager.h"
#include "game/config/QNConfig.h"
#include "ui/UIConfig.h"
#include "ui/ZRUIMananger.h"

namespace Zarn {

const std::string& Launch::Key() { return QNConfig::SP().AppKey(); }

std::string_view Launch::ChannelTable(std::string_view channelName) { return ChannelCfgPath(channelName); }

void Launch::StartUp() {
  engine::Input::setMultiTouchEnabled(false);
  _initUIConfig();
  _initUI();
  _initQuillon();
}

void Launch::_initUIConfig() { UIConfig::Init(); }

void Launch::_initUI() {
  // The UI manager starts listening for the UI events here, on the bus the director made.
  ZRUIMananger::SP();
  // The panels' controllers, in this order: GameUI, BagPanel, GameWinPanel, GameLosePanel,
  // BagItemPanel; TipPanel, SetUpPanel, AnswerPanel and GuidePanel join when they land.
  RegisterGameUICtrl();
  RegisterBagPanelCtrl();
  RegisterGameWinPanelCtrl();
  RegisterGameLosePanelCtrl();
  RegisterBagItemPanelCtrl();
}

void Launch::_initQuillon() {
  _initPluginSDK();
  _initLevelManager();
  _initDragManager();
  _initAchievementMgr();
  ZRExecuteMgr::SP().Init(QNExecuteTag::TagMaxNum);
  _initRes();
  _initCfg();
  _initChannel();
  QNUserDataManager::SP().Init();
  _subscribeLevelOver();
  _playTitleMusic();
}

void Launch::_initPluginSDK() {
  // Filled when the SDK utility lands: QNPluginSDKUtil.Init(Key()).
  if (Key().empty()) engine::LogWarning("Launch: QNConfig has no application key (m_AppKey)");
}

void Launch::_initLevelManager() {
  InitLevelManager();
}

void Launch::_initDragManager() { DragManager::SP().Init(); }

void Launch::_initAchievementMgr() { InitAchievementMgr(); }

void Launch::_initRes() {
  QNConfig::SP().Init();
  _loadItemAtlas();
}

void Launch::_loadItemAtlas() {
  LoadItemAtlas();
}

void Launch::_initCfg() {
  AchievementVoCfgMgr::SP().InitFromResource("Configs/AchievementCfg");
  BagItemCombineVoCfgMgr::SP().InitFromResource("Configs/BagItemCombineCfg");
  BagItemVoCfgMgr::SP().InitFromResource("Configs/BagItemCfg");
  LevelVoCfgMgr::SP().InitFromResource("Configs/LevelCfg");
  TipVoCfgMgr::SP().InitFromResource("Configs/TipCfg");
  AnswerVoCfgMgr::SP().InitFromResource("Configs/AnswerCfg");
}

std::string Launch::_channelName() {
  // Filled when the native SDK bridge lands: ZRPluginSDKMgr.ChannelName. Until then no
  // channel is reported, which selects the default table.
  return {};
}

void Launch::_initChannel() {
  const std::string_view table = ChannelTable(_channelName());
  // Filled when the channel manager lands: ChannelManager.SP.Init(table). Until then the
  // channel table is read into its table manager directly.
  ChannelInfoVoCfgMgr::SP().InitFromResource(table);
}

void Launch::_subscribeLevelOver() {
  SubscribeCardLevelOver();
}

void Launch::_playTitleMusic() {
  if (ZRAudioManager* audio = ZRAudioManager::TrySP())
    audio->PlayMusic(QNConfig::AudioRootPath() + std::string(kTitleMusic));
}

}  // namespace Zarn
