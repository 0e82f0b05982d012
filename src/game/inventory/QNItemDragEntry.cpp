#include "game/inventory/QNItemDragEntry.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Image.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/inventory/QNAtlasManager.h"
#include "game/inventory/QNItemDragDataObject.h"

namespace Zarn {

void QNItemDragEntry::BeginDrag(const DragDataInfo& data) {
  if (const auto* vo = std::any_cast<BagItemVo>(&data.Data)) ShowItem(*vo);
}

void QNItemDragEntry::ShowItem(const BagItemVo& vo) {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) return;
  image->setSprite(QNAtlasManager::SP().GetSprite(vo.IconUrl));
  if (image->sprite()) image->SetNativeSize();
}

void QNItemDragEntry::OnDrop(bool /*isDrop*/, const DragDataInfo& dragDataInfo) {
  // Whether a target took the drop is not passed on: only a target's action that asked for
  // it (IsDelete) consumes the unit.
  const QNItemDragDataObject* data = QNItemDragDataObject::From(dragDataInfo);
  static const ZREventTag kItemDrop(QNEvent::BagItemDrop);
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(kItemDrop, {data && data->IsDelete});
  engine::Destroy(gameObject());
}

void QNItemDragEntry::ForceDestroy() { engine::Destroy(gameObject()); }

}  // namespace Zarn
