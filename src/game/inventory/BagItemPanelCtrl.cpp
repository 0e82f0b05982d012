/*
 * Carries one announcement of a picked-up item from showing to the OK click. showed() reads the
 * row left in the user data, fills the view and then clears the data, so a row has to be set
 * before each show. onClickBtn() lets the bag take the item before the panel is hidden.
 */
#include "game/inventory/BagItemPanelCtrl.h"

#include <functional>

#include <glm/vec3.hpp>

#include "audio/ZRAudioManager.h"
#include "engine/core/Log.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/inventory/QNAtlasManager.h"
#include "tween/TransformTweens.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

// A row held by value comes back as a pointer into the user data, so it must not be kept past the
// SetUserData call in showed().
const BagItemVo* BagItemPanelCtrl::otherData() const {
  const ZRValue& data = UserData();
  if (const auto* row = data.Get<BagItemVo>()) return row;
  if (const auto* row = data.Get<const BagItemVo*>()) return *row;
  if (const auto* row = data.Get<BagItemVo*>()) return *row;
  return nullptr;
}

void BagItemPanelCtrl::created() {
  if (engine::Button* ok = View()->okBtn.get()) ok->onClick().AddListener(std::function<void()>([this] { onClickBtn(); }));
}

void BagItemPanelCtrl::showed() {
  BagItemPanel* view = View();
  if (ZRAudioManager* audio = ZRAudioManager::TrySP())
    if (auto clip = view->audioClip.get()) audio->PlaySound(clip, false);
  if (engine::Image* image = view->itemImg.get()) {
    if (const BagItemVo* item = otherData())
      image->setSprite(QNAtlasManager::SP().GetSprite(item->IconUrl));
    else
      engine::LogWarning("BagItemPanel: shown without an item row; the picture is left as it was");
  }
  if (engine::RectTransform* box = view->box.get()) {
    // A pop still running from the last item must not fight the new one.
    tween::Kill(box);
    box->setLocalScale(glm::vec3(0.f));
    tween::Scale(box, 1.f, kPopSeconds).SetEase(tween::Ease::OutBack);
  }
  // Without this, a later show with no new row would present the previous item again instead of
  // logging the warning.
  SetUserData(ZRValue());
}

void BagItemPanelCtrl::onClickBtn() {
  ZREventManager* bus = ZREventManager::TrySP();
  if (!bus) return;
  bus->ExecuteEvent(QNEvent::BagAddItem);
  bus->ExecuteEvent(ZRUIEvent::UIHide, {QNUIConfig::BagItemPanel});
}

}  // namespace Zarn
