/*
 * Holds the time scale at 0 during a showing; destruction restores it even without a hide.
 */
#include "game/panels/GuidePanelCtrl.h"

#include "engine/platform/Time.h"

namespace Zarn {

void GuidePanelCtrl::showed() { engine::Time::setTimeScale(0.f); }

void GuidePanelCtrl::hided() { engine::Time::setTimeScale(1.f); }

void GuidePanelCtrl::destoryed() { engine::Time::setTimeScale(1.f); }

}  // namespace Zarn
