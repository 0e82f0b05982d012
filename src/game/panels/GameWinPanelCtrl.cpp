/*
 * Carries the win panel from the level's picture to the tap that ends it. created() wires the
 * buttons, while showed() fills the view, starts the advertisements and the sound, and re-arms
 * m_leaving. Each button handler must get past leave() before it touches a replay flag or the
 * level manager, and it queues the panel's destruction last.
 */
#include "game/panels/GameWinPanelCtrl.h"

#include <functional>
#include <string>

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelManager.h"
#include "game/panels/PanelHelpers.h"
#include "sdk/QNADSManager.h"
#include "ui/QNUIConfig.h"

namespace Zarn {

void GameWinPanelCtrl::created() {
  GameWinPanel* view = View();
  auto click = [](const engine::Ref<ZRButtonScale>& button, auto fn) {
    // A button that the template does not provide is skipped.
    if (ZRButtonScale* b = button.get()) b->onClick().AddListener(std::function<void()>(fn));
  };
  click(view->HomeBtn, [this] { onClickHome(); });
  click(view->NextBtn, [this] { onClickNext(); });
  click(view->ResetBtn, [this] { onClickReset(); });
}

void GameWinPanelCtrl::showed() {
  GameWinPanel* view = View();
  m_leaving = false;
  const bool hasPicture = !UserData().IsNull();
  if (engine::Image* image = view->TagImg.get()) {
    image->setEnabled(hasPicture);
    if (hasPicture) image->setSprite(PanelPicture(UserData()));
  }
  // After the last level the heading says the player has seen every level there is.
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  // Without a current level this is false, and the usual heading stays.
  const bool last = level && level->NextID.empty();
  // The title is touched only if AllDoneTxt exists; otherwise hiding it after the last level would
  // leave no heading at all.
  if (engine::GameObject* done = view->AllDoneTxt.get()) {
    done->SetActive(last);
    if (engine::GameObject* title = view->TitleTxt.get()) title->SetActive(!last);
  }
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  ShowRectAdAt(view->AdsBox.get());
  QNADSManager::ShowInterstitial();
  if (ZRAudioManager* audio = ZRAudioManager::TrySP())
    if (auto clip = view->audioClip.get()) audio->PlaySound(clip, false);
  // The picture belongs to this showing only; the next one must bring its own.
  SetUserData(ZRValue());
}

void GameWinPanelCtrl::destoryed() { QNADSManager::HideBanner(QNADSManager::RectAdsID); }

bool GameWinPanelCtrl::leave() {
  if (m_leaving) return false;
  m_leaving = true;
  return true;
}

void GameWinPanelCtrl::onClickHome() {
  if (!leave()) return;
  LevelManager::SP().BackLevelScene();
  DelayClosePanel(QNUIConfig::GameWinPanel);
}

void GameWinPanelCtrl::onClickNext() {
  if (!leave()) return;
  // Read before NextLevel replaces the current level.
  if (const LevelVo* level = LevelManager::SP().CurLevelVo(); level && !level->NextID.empty())
    QNUserDataManager::SP().setIsReplay(level->NextID, false);
  // Also called after the last level, where NextID is empty and no replay flag has been cleared.
  LevelManager::SP().NextLevel();
  DelayClosePanel(QNUIConfig::GameWinPanel);
}

void GameWinPanelCtrl::onClickReset() {
  if (!leave()) return;
  if (const std::string& id = CurLevelID(); !id.empty()) QNUserDataManager::SP().setIsReplay(id, true);
  LevelManager::SP().ResetLevel();
  DelayClosePanel(QNUIConfig::GameWinPanel);
}

}  // namespace Zarn
