#include "ui/widgets/ZRUILink.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "ui/ZRUIMananger.h"

namespace Zarn {

void ZRUILink::Awake() {
  ZRUIBaseCtrl* ctrl = ZRUIMananger::SP().GetUICtrl(UIID);
  if (!ctrl) {
    // A scene author's error: the panel stays in the scene without a controller.
    engine::LogError("ZRUILink: '" + gameObject()->name() + "' names UI id " + std::to_string(UIID) +
                     ", which has no controller");
    return;
  }
  ctrl->Link(gameObject());
}

void ZRUILink::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("UIID", UIID);
}

}  // namespace Zarn
