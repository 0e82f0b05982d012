/*
 * Shows one bag cell and turns it into a drag. Init copies the item row and sets picture and
 * count; StartDrag then builds the drag image from a template, hands it the item, and announces
 * the cell on the event bus. The cell does not lower its own count there: that is left to whoever
 * receives the event.
 */
#include "game/inventory/BagItem.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/ZREventManager.h"
#include "game/config/QNEvent.h"
#include "game/inventory/QNAtlasManager.h"
#include "game/inventory/QNItemDragDataObject.h"
#include "game/inventory/QNItemDragEntry.h"
#include "game/inventory/QNItemDragTriggerBase.h"
#include "game/level/QNHelpUtils.h"

namespace Zarn {

namespace {

// The drag image built from the template at `path`, or null with the reason logged.
QNItemDragEntry* MakeDragImage(const std::string& path, engine::Transform* parent) {
  std::shared_ptr<engine::Template> tmpl;
  try {
    tmpl = engine::Resources::Load<engine::Template>(path);
  } catch (const engine::ContentError& e) {
    // A malformed template is reported and becomes null, so the exception does not escape into the
    // drag handling.
    engine::Engine::ReportContentError(e.what());
    return nullptr;
  }
  if (!tmpl) {
    engine::LogError("BagItem: drag image template '" + path + "' not found");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*tmpl, parent, false);
  if (!go) return nullptr;
  auto* entry = go->GetComponent<QNItemDragEntry>();
  if (!entry) {
    engine::LogError("BagItem: the root of drag image template '" + path + "' has no QNItemDragEntry");
    // Removed at once, so that no unusable image stays under the parent; the null entry is then
    // returned.
    engine::DestroyImmediate(go);
  }
  return entry;
}

}  // namespace

// For example, -2 is stored as 0 and hides the text, 1 hides it too, and 2 shows "2". A cell
// without a text still stores the count.
void BagItem::SetPileNum(int value) {
  m_PileNum = value < 0 ? 0 : value;
  engine::Text* text = m_NumTxt.get();
  if (!text) return;
  if (m_PileNum <= 1) {
    text->gameObject()->SetActive(false);
  } else {
    text->gameObject()->SetActive(true);
    text->setText(std::to_string(m_PileNum));
  }
}

void BagItem::Init(const BagItemVo& vo) {
  m_Vo = vo.Clone();
  if (engine::Image* image = m_Image.get()) image->setSprite(QNAtlasManager::SP().GetSprite(m_Vo.IconUrl));
  SetPileNum(1);
}

void BagItem::Destroy() { engine::Destroy(gameObject()); }

DragDataInfo BagItem::StartDrag() {
  // An item's own template takes precedence over the default image.
  const std::string& path = m_Vo.CustomDragTemplate.empty() ? DragItemPath : m_Vo.CustomDragTemplate;
  engine::Transform* layer = QNHelpUtils::ItemDragLayer.get();
  if (!layer) {
    // Without the HUD the image goes on the bag's own canvas, so the drag still works.
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas) layer = canvas->rootCanvas()->transform();
  }
  QNItemDragEntry* entry = MakeDragImage(path, layer);
  if (!entry) return {};  // no image: nothing leaves the cell and no target can take the drag
  entry->BeginDrag(DragDataInfo{entry, m_Vo});
  // The trigger is optional; an image without one is still dragged.
  if (auto* trigger = entry->GetComponent<QNItemDragTriggerBase>()) trigger->SetBagItemVo(m_Vo);

  // The drag carries its own copy of the row, completed before the event, because a receiver gets
  // this cell and may change it.
  DragDataInfo info{entry, QNItemDragDataObject::Make(m_Vo.Clone())};
  static const ZREventTag kDragItem(QNEvent::BagDragItem);
  // Sent last, once the image exists, so a failed drag announces nothing. Without a bus the drag
  // still goes ahead.
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(kDragItem, {this});
  return info;
}

void BagItem::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_Image", m_Image);
  v.Field("m_NumTxt", m_NumTxt);
}

}  // namespace Zarn
