#pragma once
// QNItemDropComponent: makes a scene object a target for bag items. It takes a drop when the
// object's name is among the dragged item's UseTarget names (exact, case-sensitive) and tells
// its subscribers (the QNItemDrop actions whose states are active). Its raycast filter makes
// the object transparent to pointer rays while no such state is active.
#include <cstdint>

#include "game/inventory/DragEntryComponent.h"
#include "input/IZRRaycastFilter.h"
#include "ui/widgets/ZRDelegateList.h"

namespace Zarn {

class QNItemDropComponent : public DropComponent, public IZRRaycastFilter {
public:
  using VoidDelegate = ZRDelegateList<const DragDataInfo&>;

  bool RaycasetValid = true;
  VoidDelegate OnDropHandle;

  bool DropJudge(const DragDataInfo& dragDataInfo) override;
  void OnDrop(const DragDataInfo& dragDataInfo) override;
  bool IsRaycastValid() override { return RaycasetValid; }

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
