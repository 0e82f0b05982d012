#include "game/inventory/BagPanelCtrl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frame/ZRSchedule.h"
#include "game/config/QNEvent.h"
#include "ui/QNUIConfig.h"

namespace Zarn {

namespace {

void SendToBus(std::string_view tag, const ZREventArgs& args) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag, args);
}

// The copy of an item row that enters the queue, or none (logged) when the table lacks it.
std::optional<BagItemVo> ItemRow(int id, std::string_view why) {
  if (const BagItemVo* row = BagItemVoCfgMgr::SP().GetConfig(id)) return row->Clone();
  engine::LogError("BagPanelCtrl: " + std::string(why) + " names item " + std::to_string(id) +
                   ", which is not in Configs/BagItemCfg");
  return std::nullopt;
}

// Waits a frame on the view, then asks its controller (if it still has one) to announce.
engine::Routine CheckItemQueue(engine::Ref<BagPanel> view) {
  co_await engine::NextFrame{};
  if (!view) co_return;
  if (auto* ctrl = dynamic_cast<BagPanelCtrl*>(view->Ctrl())) ctrl->showItemPanel();
}

}  // namespace

BagPanelCtrl::BagPanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<BagPanel>(std::move(uivo)) {
  ListenEvent(QNEvent::PickUpItem, [this](std::string_view, const ZREventArgs& a) { onPickUpItem(a); });
  ListenEvent(QNEvent::DeleteItem, [this](std::string_view, const ZREventArgs& a) { onDeleteItem(a); });
  ListenEvent(QNEvent::BagAddItem, [this](std::string_view, const ZREventArgs& a) { onBagAddItem(a); });
  ListenEvent(QNEvent::BagDragItem, [this](std::string_view, const ZREventArgs& a) { onBagDragItem(a); });
  ListenEvent(QNEvent::BagItemDrop, [this](std::string_view, const ZREventArgs& a) { onBagItemDrop(a); });
}

BagItem* BagPanelCtrl::Item(int id) const {
  auto it = m_Items.find(id);
  return it == m_Items.end() ? nullptr : it->second.get();
}

void BagPanelCtrl::onPickUpItem(const ZREventArgs& args) {
  const int* id = args.empty() ? nullptr : args[0].Get<int>();
  if (!id) {
    engine::LogError("BagPanelCtrl: PickUpItem without an item id");
    return;
  }
  std::optional<BagItemVo> row = ItemRow(*id, "PickUpItem");
  if (!row) return;
  m_queue.push_back(std::move(*row));
  // While an item is being announced, further pick-ups only queue.
  if (!m_IsShowing) checkItemQueue();
}

void BagPanelCtrl::checkItemQueue() {
  BagPanel* view = View();
  if (view && view->gameObject()->activeInHierarchy()) {
    view->StartRoutine(CheckItemQueue(view), "checkItemQueue");
    return;
  }
  // A hidden strip runs no routines, and there is no strip outside a level: the frame is waited
  // on the scheduler instead. Announcing at once would happen inside the OK click that asked,
  // whose hide of the item panel comes next and would swallow the new announcement.
  ZRSchedule* schedule = ZRSchedule::TrySP();
  if (!schedule) {
    showItemPanel();
    return;
  }
  m_AnnounceAfterFrame = engine::Time::frameCount();
  schedule->AddScheduleEntry(ZRLoopHandler(this, &BagPanelCtrl::announceNextFrame), this);
}

void BagPanelCtrl::announceNextFrame(float /*dt*/) {
  if (engine::Time::frameCount() <= m_AnnounceAfterFrame) return;
  if (ZRSchedule* schedule = ZRSchedule::TrySP())
    schedule->RemoveSchedule(ZRLoopHandler(this, &BagPanelCtrl::announceNextFrame), this);
  showItemPanel();
}

BagPanelCtrl::~BagPanelCtrl() {
  if (ZRSchedule* schedule = ZRSchedule::TrySP()) schedule->RemoveAllSchedule(this);
}

void BagPanelCtrl::showItemPanel() {
  if (m_queue.empty()) {
    m_IsShowing = false;
    return;
  }
  m_IsShowing = true;
  SendToBus(ZRUIEvent::UIUserData, {QNUIConfig::BagItemPanel, ZRValue::Any(m_queue.front())});
  SendToBus(ZRUIEvent::UIShow, {QNUIConfig::BagItemPanel});
}

BagItem* BagPanelCtrl::createItem(const BagItemVo& row) {
  BagPanel* view = View();
  BagItem* cellTemplate = view ? view->BagItemTemplate() : nullptr;
  engine::ScrollRect* strip = view ? view->ScrollView() : nullptr;
  engine::Transform* content = strip && strip->content() ? strip->content() : nullptr;
  if (!cellTemplate || !content) {
    engine::LogError("BagPanelCtrl: no bag view with a cell template and a scroll view content; item " +
                     std::to_string(row.ID) + " not shown");
    return nullptr;
  }
  BagItem* cell = engine::Instantiate(*cellTemplate, content, false);
  if (!cell) return nullptr;
  cell->gameObject()->setName("BagItem_" + std::to_string(row.ID));
  cell->gameObject()->SetActive(true);
  cell->Init(row);
  return cell;
}

void BagPanelCtrl::onBagAddItem(const ZREventArgs& /*args*/) {
  if (m_queue.empty()) return;
  const BagItemVo row = std::move(m_queue.front());
  m_queue.pop_front();
  if (BagItem* cell = Item(row.ID)) {
    // A full pile, or an item that does not pile, stays as it is: the unit is lost.
    if (row.IsPile && cell->PileNum() + 1 <= row.NumPile) cell->SetPileNum(cell->PileNum() + 1);
  } else if (BagItem* created = createItem(row)) {
    m_Items[row.ID] = created;
  }
  if (row.IsCanCombine) combineItem(row);
  checkItemQueue();
}

void BagPanelCtrl::combineItem(const BagItemVo& row) {
  const BagItemCombineVo* recipe = BagItemCombineVoCfgMgr::SP().GetConfig(row.CombineItemID);
  if (!recipe) {
    engine::LogError("BagPanelCtrl: item " + std::to_string(row.ID) + " combines by " +
                     std::to_string(row.CombineItemID) + ", which is not in Configs/BagItemCombineCfg");
    return;
  }
  if (recipe->Items.size() != recipe->ItemNums.size()) {
    engine::LogError("BagPanelCtrl: combination " + std::to_string(recipe->ID) +
                     " has Items and ItemNums of different lengths");
    return;
  }
  for (std::size_t i = recipe->Items.size(); i-- > 0;) {
    const BagItem* cell = Item(recipe->Items[i]);
    if (!cell || cell->PileNum() < recipe->ItemNums[i]) return;
  }
  // The made item is looked up before any ingredient is used, so a bad row costs nothing.
  std::optional<BagItemVo> made = ItemRow(recipe->ItemID, "combination " + std::to_string(recipe->ID));
  if (!made) return;
  for (std::size_t i = recipe->Items.size(); i-- > 0;) {
    BagItem* cell = Item(recipe->Items[i]);
    cell->SetPileNum(cell->PileNum() - recipe->ItemNums[i]);
    if (cell->PileNum() == 0) {
      cell->Destroy();
      m_Items.erase(recipe->Items[i]);
    }
  }
  m_queue.push_back(std::move(*made));
}

void BagPanelCtrl::onDeleteItem(const ZREventArgs& args) {
  const int* id = args.empty() ? nullptr : args[0].Get<int>();
  if (!id) return;
  BagItem* cell = Item(*id);
  if (!cell) return;
  const bool wholePile = args.size() > 1 && args[1].As<bool>(false);
  const bool inHand = m_DragItem.get() == cell;
  if (wholePile) {
    cell->SetPileNum(0);
  } else if (!inHand) {
    cell->SetPileNum(cell->PileNum() - 1);
  }
  // The unit in the player's hand is the one deleted: the later drop finds no drag.
  if (inHand) {
    m_DragItem = nullptr;
    cell->SetState(BagItem::StateIdle);
  }
  deleteItem(cell);
}

void BagPanelCtrl::deleteItem(BagItem* cell) {
  if (!cell || cell->PileNum() != 0) return;
  const int id = cell->ID();
  cell->Destroy();
  if (auto it = m_Items.find(id); it != m_Items.end() && it->second.get() == cell) m_Items.erase(it);
}

void BagPanelCtrl::onBagDragItem(const ZREventArgs& args) {
  BagItem* cell = args.empty() ? nullptr : args[0].As<BagItem*>();
  if (!cell) return;
  m_DragItem = cell;
  cell->SetPileNum(cell->PileNum() - 1);
  cell->SetState(BagItem::StateDragging);
  // Hidden, but it keeps its place in the bag until the drop decides.
  if (cell->PileNum() == 0) cell->gameObject()->SetActive(false);
}

void BagPanelCtrl::onBagItemDrop(const ZREventArgs& args) {
  const bool consume = !args.empty() && args[0].As<bool>(false);
  if (BagItem* cell = m_DragItem.get()) {
    if (consume) {
      cell->SetState(BagItem::StateIdle);
      deleteItem(cell);
    } else {
      cell->SetPileNum(cell->PileNum() + 1);
      cell->gameObject()->SetActive(true);
      cell->SetState(BagItem::StateIdle);
    }
  }
  m_DragItem = nullptr;
}

void BagPanelCtrl::destoryed() {
  m_DragItem = nullptr;
  m_IsShowing = false;
  m_Items.clear();
  m_queue.clear();
}

}  // namespace Zarn
