/*
 * Brings up the game layer in one pass from StartUp. The UI records are loaded first, because each
 * panel controller is built from its record. The SDK, level, drag and achievement managers follow,
 * then resources and data tables, then the channel, user data and reward recovery. The level-over
 * subscription and the title music close the sequence. Most steps only call a singleton's
 * initialiser, so the order of the calls is what this code really decides.
 */
#include "launch/Launch.h"

#include <memory>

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
#include "frame/ZRDirector.h"
#include "frame/ZRExecuteMgr.h"
#include "game/config/QNConfig.h"
#include "game/inventory/BagItemPanelCtrl.h"
#include "game/inventory/BagPanelCtrl.h"
#include "game/inventory/DragManager.h"
#include "game/inventory/QNAtlasManager.h"
#include "game/level/LevelManager.h"
#include "game/panels/AnswerPanelCtrl.h"
#include "game/panels/GameLosePanelCtrl.h"
#include "game/panels/GameUICtrl.h"
#include "game/panels/GameWinPanelCtrl.h"
#include "game/panels/GuidePanelCtrl.h"
#include "game/panels/SetUpPanelCtrl.h"
#include "game/panels/TipPanelCtrl.h"
#include "game/screens/AchievementMgr.h"
#include "game/screens/CardStageScene.h"
#include "sdk/QNPluginSDKUtil.h"
#include "sdk/QNRewardLedger.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"
#include "sdk/channel/ChannelManager.h"
#include "ui/QNUIConfig.h"
#include "ui/UIConfig.h"
#include "ui/ZRUIMananger.h"

namespace Zarn {

namespace {

// Builds the panel's controller from its registration record and hands it to the UI manager.
template <class Ctrl>
void RegisterCtrl(int uiid) {
  // The record is looked up at the moment of registration, so UIConfig::Init must have run by
  // then. The same id serves for the lookup and the registration, which keeps controller and
  // record matched. The UI manager takes ownership of the controller.
  ZRUIMananger::SP().RegisterUICtrl(uiid, std::make_unique<Ctrl>(UIConfig::GetZRUIVo(uiid)));
}

}  // namespace

const std::string& Launch::Key() { return QNConfig::SP().AppKey(); }

std::string_view Launch::ChannelTable(std::string_view channelName) { return ChannelCfgPath(channelName); }

void Launch::StartUp() {
  // Set before any panel or drag manager exists, so the game is played with one finger at a time
  // from the start.
  engine::Input::setMultiTouchEnabled(false);
  // Has to stay ahead of _initUI, whose registrations read the records loaded here.
  _initUIConfig();
  _initUI();
  _initQuillon();
}

void Launch::_initUIConfig() { UIConfig::Init(); }

void Launch::_initUI() {
  // The UI manager starts listening for the UI events here, on the bus the director made.
  ZRUIMananger::SP();
  // The panels' controllers, in this order: GameUI, BagPanel, GameWinPanel, GameLosePanel,
  // BagItemPanel, TipPanel, SetUpPanel, AnswerPanel, GuidePanel.
  RegisterCtrl<GameUICtrl>(QNUIConfig::GameUI);
  RegisterCtrl<BagPanelCtrl>(QNUIConfig::BagPanel);  // a linked panel
  RegisterCtrl<GameWinPanelCtrl>(QNUIConfig::GameWinPanel);
  RegisterCtrl<GameLosePanelCtrl>(QNUIConfig::GameLosePanel);
  RegisterCtrl<BagItemPanelCtrl>(QNUIConfig::BagItemPanel);
  RegisterCtrl<TipPanelCtrl>(QNUIConfig::TipPanel);
  RegisterCtrl<SetUpPanelCtrl>(QNUIConfig::SetUpPanel);
  RegisterCtrl<AnswerPanelCtrl>(QNUIConfig::AnswerPanel);
  RegisterCtrl<GuidePanelCtrl>(QNUIConfig::GuidePanel);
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
  // Comes before the ledger's recovery, which grants rewards, so the user data is set up by the
  // time they arrive.
  QNUserDataManager::SP().Init();
  // Rewards an earlier run recorded but did not save are granted now.
  QNRewardLedger::SP().Init();
  QNRewardLedger::SP().Recover();
  _subscribeLevelOver();
  _playTitleMusic();
}

void Launch::_initPluginSDK() {
  // A missing key is only reported: the SDK utility is still initialised and the launch goes on.
  // The message names the setting and not its value.
  if (Key().empty()) engine::LogWarning("Launch: QNConfig has no application key (m_AppKey)");
  QNPluginSDKUtil::Init(Key());
}

void Launch::_initLevelManager() { LevelManager::SP().Init(nullptr); }  // the default level command

void Launch::_initDragManager() { DragManager::SP().Init(); }

void Launch::_initAchievementMgr() { AchievementMgr::SP().Init(); }

void Launch::_initRes() {
  QNConfig::SP().Init();
  _loadItemAtlas();
}

void Launch::_loadItemAtlas() { QNAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas"); }

// Each table is read from the path its own manager class declares. A new table needs a line here
// to be filled at launch, placed before any later step that reads it.
void Launch::_initCfg() {
  AchievementVoCfgMgr::SP().InitFromResource(AchievementVoCfgMgr::kResourcePath);
  BagItemCombineVoCfgMgr::SP().InitFromResource(BagItemCombineVoCfgMgr::kResourcePath);
  BagItemVoCfgMgr::SP().InitFromResource(BagItemVoCfgMgr::kResourcePath);
  LevelVoCfgMgr::SP().InitFromResource(LevelVoCfgMgr::kResourcePath);
  TipVoCfgMgr::SP().InitFromResource(TipVoCfgMgr::kResourcePath);
  AnswerVoCfgMgr::SP().InitFromResource(AnswerVoCfgMgr::kResourcePath);
}

std::string Launch::_channelName() {
  return ZRPluginSDK::ZRPluginSDKMgr::ChannelName();
}

void Launch::_initChannel() {
  // The channel name is a temporary that is destroyed at the end of this statement, while the view
  // is used on the next line. ChannelCfgPath must therefore return a view of longer-lived storage
  // and never one into its argument.
  const std::string_view table = ChannelTable(_channelName());
  ZRChannel::ChannelManager::SP().Init(table);
}

void Launch::_subscribeLevelOver() {
  // After the last level the card level select decides where the player goes.
  LevelManager::SP().LevelOverAction.Add(&CardStageScene::LevelOverAction);
}

void Launch::_playTitleMusic() {
  // Without an audio manager the launch simply ends in silence. The track name is appended
  // directly to the root, so any separator has to come from AudioRootPath.
  if (ZRAudioManager* audio = ZRAudioManager::TrySP())
    audio->PlayMusic(QNConfig::AudioRootPath() + std::string(kTitleMusic));
}

}  // namespace Zarn
