/*
 * Hides the rectangle ad while the answer or tip panel is on screen. Awake subscribes both
 * handlers with this component as owner, and OnDestroy removes them by that owner. coversRect
 * reads the panel id from the event's first argument and filters out other panels.
 */
#include "sdk/RectAdsCtrl.h"

#include "sdk/QNADSManager.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

void RectAdsCtrl::Awake() {
  ZREventManager& bus = ZREventManager::SP();
  bus.AddEvent(
      ZRUIEvent::UIShow, [this](std::string_view t, const ZREventArgs& a) { onUIShow(t, a); }, this);
  bus.AddEvent(
      ZRUIEvent::UIHide, [this](std::string_view t, const ZREventArgs& a) { onUIHide(t, a); }, this);
}

void RectAdsCtrl::OnDestroy() {
  // TrySP can answer null, and then there is no bus left to unsubscribe from.
  if (ZREventManager* bus = ZREventManager::TrySP()) {
    bus->RemoveEvent(ZRUIEvent::UIShow, this);
    bus->RemoveEvent(ZRUIEvent::UIHide, this);
  }
}

bool RectAdsCtrl::coversRect(const ZREventArgs& args) {
  if (args.empty()) return false;
  const int id = args[0].As<int>(-1);
  return id == QNUIConfig::AnswerPanel || id == QNUIConfig::TipPanel;
}

void RectAdsCtrl::onUIShow(std::string_view, const ZREventArgs& args) {
  if (coversRect(args)) QNADSManager::HideBanner(QNADSManager::RectAdsID);
}

void RectAdsCtrl::onUIHide(std::string_view, const ZREventArgs& args) {
  if (coversRect(args)) ZREventManager::SP().ExecuteEvent(ShowRectADS);
}

}  // namespace Zarn
