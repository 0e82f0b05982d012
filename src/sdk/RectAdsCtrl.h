#pragma once
// RectAdsCtrl: keeps the rectangle ad out of the way of the hint and answer panels. When one of
// them is shown the rectangle ad is hidden; when it is hidden again "ShowRectADS" asks the
// panel that owns the rectangle ad to show it at its ad box once more.
#include "engine/core/Component.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"

namespace Zarn {

class RectAdsCtrl : public engine::Component {
public:
  static constexpr std::string_view ShowRectADS = QNEvent::ShowRectADS;

  void Awake() override;
  void OnDestroy() override;

private:
  void onUIShow(std::string_view tag, const ZREventArgs& args);
  void onUIHide(std::string_view tag, const ZREventArgs& args);
  static bool coversRect(const ZREventArgs& args);
};

}  // namespace Zarn
