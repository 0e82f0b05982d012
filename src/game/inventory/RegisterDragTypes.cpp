/*
 * Enters the drag-and-drop component types in the given registry by name and ties each to its
 * base. In this list a base declared here comes before the types that build on it.
 */
#include "game/inventory/RegisterDragTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/inventory/DragComponent.h"
#include "game/inventory/DragEntryComponent.h"

namespace Zarn {

void RegisterDragTypes(engine::TypeRegistry& r) {
  r.RegisterAbstract<DragEntryComponent>("DragEntryComponent").Base<engine::Component>();
  r.RegisterAbstract<DropComponent>("DropComponent").Base<engine::Component>();
  r.Register<UIDragEntry>("UIDragEntry").Base<DragEntryComponent>();
  r.Register<DragComponent>("DragComponent").Base<engine::Component>();
  r.Register<ScrollRectDragComponent>("ScrollRectDragComponent").Base<DragComponent>();
}

}  // namespace Zarn
