#include "game/panels/GameLosePanelCtrl.h"

#include <functional>
#include <string>

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/ZREventManager.h"
#include "game/level/LevelManager.h"
#include "game/config/QNEvent.h"
#include "game/panels/PanelHelpers.h"
#include "ui/QNUIConfig.h"

namespace Zarn {

void GameLosePanelCtrl::created() {
  ListenEvent(QNEvent::QNUI_GameUI_AddChild,
              [this](std::string_view tag, const ZREventArgs& args) { onAddChild(tag, args); });
  if (ZRButtonScale* reset = View()->ResetBtn.get())
    reset->onClick().AddListener(std::function<void()>([this] { onClickReset(); }));
}

void GameLosePanelCtrl::showed() {
  GameLosePanel* view = View();
  if (engine::Image* image = view->TagImg.get())
    if (auto picture = PanelPicture(UserData())) image->setSprite(std::move(picture));
  if (ZRAudioManager* audio = ZRAudioManager::TrySP())
    if (auto clip = view->audioClip.get()) audio->PlaySound(clip, false);
  SetUserData(ZRValue());
}

void GameLosePanelCtrl::destoryed() {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->RemoveAllEvent(this);
}

void GameLosePanelCtrl::onClickReset() {
  if (const std::string& id = CurLevelID(); !id.empty()) QNUserDataManager::SP().setIsReplay(id, true);
  LevelManager::SP().ResetLevel();
  DelayClosePanel(QNUIConfig::GameLosePanel);
}

void GameLosePanelCtrl::onAddChild(std::string_view, const ZREventArgs& args) {
  GameLosePanel* view = View();
  ZRUIBaseView* child = args.empty() ? nullptr : args[0].As<ZRUIBaseView*>(nullptr);
  if (view && child) child->transform()->SetParent(view->transform(), false);
}

}  // namespace Zarn
