/*
 * Judging and delivering are separate steps: the judge compares this object's name with the
 * dragged item's UseTarget list, while delivery passes the drag info to the subscribers without
 * judging it again.
 */
#include "game/inventory/QNItemDropComponent.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/inventory/QNItemDragDataObject.h"

namespace Zarn {

bool QNItemDropComponent::DropJudge(const DragDataInfo& dragDataInfo) {
  const QNItemDragDataObject* data = QNItemDragDataObject::From(dragDataInfo);
  // An item without a UseTarget list is refused, just like a drag that carries no bag item.
  if (!data || !data->Vo.UseTarget) return false;
  const std::vector<std::string>& targets = *data->Vo.UseTarget;
  return std::find(targets.begin(), targets.end(), gameObject()->name()) != targets.end();
}

void QNItemDropComponent::OnDrop(const DragDataInfo& dragDataInfo) { OnDropHandle.Invoke(dragDataInfo); }

void QNItemDropComponent::Describe(engine::FieldVisitor& v) {
  DropComponent::Describe(v);
  v.Field("RaycasetValid", RaycasetValid);
}

}  // namespace Zarn
