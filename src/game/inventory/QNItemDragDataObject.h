#pragma once
// What a bag item's drag carries (the Data of its DragDataInfo): the dragged item's row, and
// whether a target that took the drop consumes the dragged unit. The record is shared, so the
// target's action and the drag image see the same IsDelete.
#include <any>
#include <memory>

#include "data/tables/BagItemVoCfgMgr.h"
#include "game/inventory/DragDataInfo.h"

namespace Zarn {

struct QNItemDragDataObject {
  BagItemVo Vo;
  bool IsDelete = false;

  // The data object of a drag, or null when the drag is not a bag item's.
  static QNItemDragDataObject* From(const DragDataInfo& info) {
    const auto* held = std::any_cast<std::shared_ptr<QNItemDragDataObject>>(&info.Data);
    return held ? held->get() : nullptr;
  }
  static std::any Make(BagItemVo vo) {
    return std::make_shared<QNItemDragDataObject>(QNItemDragDataObject{std::move(vo), false});
  }
};

}  // namespace Zarn
