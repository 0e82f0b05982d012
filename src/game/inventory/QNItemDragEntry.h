#pragma once
// QNItemDragEntry: the picture of a bag item that follows the finger while it is dragged.
// It shows the item's sprite at the sprite's own size and, when the finger lifts, tells the
// bag whether the unit is consumed ("BagItemDrop") and removes itself.
//
// Content (the "DragItem" template and custom ones): an Image that is not a raycast target
// beside this component; optionally a QNItemDragTriggerBase for hover feedback.
#include "game/inventory/DragEntryComponent.h"

namespace engine {
class Image;
}

namespace Zarn {

struct BagItemVo;

class QNItemDragEntry : public UIDragEntry {
public:
  // `data.Data` holds the dragged item's BagItemVo.
  void BeginDrag(const DragDataInfo& data) override;
  void OnDrop(bool isDrop, const DragDataInfo& dragDataInfo) override;
  void ForceDestroy() override;

  // The picture for the row: its sprite from the atlases, sized to the sprite.
  void ShowItem(const BagItemVo& vo);
};

}  // namespace Zarn
