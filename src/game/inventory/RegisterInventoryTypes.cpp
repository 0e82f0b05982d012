/*
 * Registers the bag's component types in the given registry and the drop action in the state
 * machine's own one. The strings are the names content uses in its "type" and "action" entries, so
 * changing one breaks content that still has the old name. The bases UIDragEntry and DropComponent
 * are registered by RegisterDragTypes.
 */
#include "game/inventory/RegisterInventoryTypes.h"

#include "engine/core/TypeRegistry.h"
#include "fsm/FsmActionRegistry.h"
#include "game/inventory/BagItem.h"
#include "game/inventory/BagPanel.h"
#include "game/inventory/QNItemDragEntry.h"
#include "game/inventory/QNItemDragTriggerBase.h"
#include "game/inventory/QNItemDrop.h"
#include "game/inventory/QNItemDropComponent.h"
#include "game/inventory/QNPlaceTemplate.h"

namespace Zarn {

void RegisterInventoryTypes(engine::TypeRegistry& r) {
  r.Register<BagPanel>("BagPanel").Base<ZRUIBaseView>();
  r.Register<BagItem>("BagItem").Base<engine::Component>();
  r.Register<QNItemDragEntry>("QNItemDragEntry").Base<UIDragEntry>();
  r.Register<QNItemDropComponent>("QNItemDropComponent").Base<DropComponent>();
  r.Register<QNItemDragTriggerBase>("QNItemDragTriggerBase").Base<engine::Component>();
  r.Register<QNItemDragTriggerAnimate>("QNItemDragTriggerAnimate").Base<QNItemDragTriggerBase>();
  r.Register<QNPlaceTemplate>("QNPlaceTemplate").Base<engine::Component>();
  // This goes to the shared action registry, whichever type registry was passed in.
  fsm::FsmActionRegistry::Instance().Register<QNItemDrop>("QNItemDrop", "Quillon");
}

}  // namespace Zarn
