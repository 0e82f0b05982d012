#include "game/panels/GameWinPanelCtrl.h"

#include <functional>
#include <string>

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "game/level/LevelManager.h"
#include "game/panels/PanelHelpers.h"
#include "ui/QNUIConfig.h"

namespace Zarn {

void GameWinPanelCtrl::created() {
  if (ZRButtonScale* next = View()->NextBtn.get()) next->onClick().AddListener(std::function<void()>([this] { onClickNext(); }));
}

void GameWinPanelCtrl::showed() {
  GameWinPanel* view = View();
  if (engine::Image* image = view->TagImg.get())
    if (auto picture = PanelPicture(UserData())) image->setSprite(std::move(picture));
  if (ZRAudioManager* audio = ZRAudioManager::TrySP())
    if (auto clip = view->audioClip.get()) audio->PlaySound(clip, false);
  SetUserData(ZRValue());
}

void GameWinPanelCtrl::onClickNext() {
  // Read before NextLevel replaces the current level.
  if (const LevelVo* level = LevelManager::SP().CurLevelVo(); level && !level->NextID.empty())
    QNUserDataManager::SP().setIsReplay(level->NextID, false);
  LevelManager::SP().NextLevel();
  DelayClosePanel(QNUIConfig::GameWinPanel);
}

}  // namespace Zarn
