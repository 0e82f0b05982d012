/*
 * Carries the lose panel from the picture waiting in the user data to the tap that leaves the
 * level. created() wires the buttons and two bus events, and showed() fills the view and re-arms
 * m_leaving, which home and retry set before they call the level manager. The help button uses the
 * shared panel helpers, and the video's outcome comes back through onTipHandle.
 */
#include "game/panels/GameLosePanelCtrl.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/level/LevelManager.h"
#include "game/panels/PanelHelpers.h"
#include "sdk/QNADSManager.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

void GameLosePanelCtrl::created() {
  ListenEvent(QNEvent::QNUI_GameUI_AddChild,
              [this](std::string_view tag, const ZREventArgs& args) { onAddChild(tag, args); });
  ListenEvent(QNEvent::ShowRectADS,
              [this](std::string_view tag, const ZREventArgs& args) { onShowRectADS(tag, args); });
  GameLosePanel* view = View();
  if (ZRButtonScale* home = view->HomeBtn.get())
    home->onClick().AddListener(std::function<void()>([this] { onClickHome(); }));
  if (ZRButtonScale* reset = view->ResetBtn.get())
    reset->onClick().AddListener(std::function<void()>([this] { onClickReset(); }));
  if (engine::Button* tip = view->TipBtn.get())
    tip->onClick().AddListener(std::function<void()>([this] { onClickTipBtn(); }));
}

void GameLosePanelCtrl::showed() {
  GameLosePanel* view = View();
  // Left at true from an earlier showing, this flag would make home, retry and help all ignore
  // their taps.
  m_leaving = false;
  const bool hasPicture = !UserData().IsNull();
  if (engine::Image* image = view->TagImg.get()) {
    image->setEnabled(hasPicture);
    if (hasPicture) image->setSprite(PanelPicture(UserData()));
  }
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  ShowRectAdAt(view->AdsBox.get());
  QNADSManager::ShowInterstitial();
  if (ZRAudioManager* audio = ZRAudioManager::TrySP())
    if (auto clip = view->audioClip.get()) audio->PlaySound(clip, false);
  // Cleared only after the picture has been read, so a later showing without a new picture finds
  // null and disables TagImg.
  SetUserData(ZRValue());
}

void GameLosePanelCtrl::destoryed() {
  QNADSManager::HideBanner(QNADSManager::RectAdsID);
  // The click and event lambdas hold a raw this, so the listeners must leave the bus before the
  // controller goes.
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
}

void GameLosePanelCtrl::onClickHome() {
  // exchange returns the old value: the first tap reads false and goes on, a second reads true and
  // stops here.
  if (std::exchange(m_leaving, true)) return;
  LevelManager::SP().BackLevelScene();
  DelayClosePanel(QNUIConfig::GameLosePanel);
}

void GameLosePanelCtrl::onClickReset() {
  if (std::exchange(m_leaving, true)) return;
  // The id refers into the current level's data, so it is used before ResetLevel runs; it is empty
  // when there is no current level.
  if (const std::string& id = CurLevelID(); !id.empty()) QNUserDataManager::SP().setIsReplay(id, true);
  LevelManager::SP().ResetLevel();
  DelayClosePanel(QNUIConfig::GameLosePanel);
}

void GameLosePanelCtrl::onClickTipBtn() {
  const std::optional<UserLevelData> data = CurLevelData();
  // A level without a progress record has nothing to unlock.
  if (!data || m_leaving) return;
  if (data->IsAnswer) {
    SendPanelEvent(ZRUIEvent::UIShow, {QNUIConfig::AnswerPanel});
    return;
  }
  // The returned bool is not needed: a refused repeat tap simply leaves the earlier request to
  // report its outcome.
  RequestRewardedVideo([this](std::string_view tag, const ZREventArgs& args) { onTipHandle(tag, args); });
}

void GameLosePanelCtrl::onTipHandle(std::string_view, const ZREventArgs& args) {
  if (args.empty() || !args[0].As<bool>(false)) return;
  // Zero means there was no level or progress record to unlock for, and no panel opens.
  if (const int panel = UnlockNextHelp()) SendPanelEvent(ZRUIEvent::UIShow, {panel});
}

void GameLosePanelCtrl::onAddChild(std::string_view, const ZREventArgs& args) {
  GameLosePanel* view = View();
  ZRUIBaseView* child = args.empty() ? nullptr : args[0].As<ZRUIBaseView*>(nullptr);
  if (view && child) child->transform()->SetParent(view->transform(), false);
}

void GameLosePanelCtrl::onShowRectADS(std::string_view, const ZREventArgs&) {
  if (GameLosePanel* view = View()) ShowRectAdAt(view->AdsBox.get());
}

}  // namespace Zarn
