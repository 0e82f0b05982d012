#pragma once
// BagPanelCtrl: the bag (UI id 2). It queues picked-up items, has the item detail panel
// (UI id 5) announce them one at a time, adds each confirmed item to its cell (piling up to
// the item's limit), turns complete sets of ingredients into the combined item, and takes a
// unit out of a cell while it is dragged, consuming it or putting it back on the drop.
//
// Bus:
//   "PickUpItem"  [int item id]               queue the item; announce it unless one is showing
//   "DeleteItem"  [int item id, bool whole]   delete one unit (the one in hand if dragged) or
//                                             the whole pile
//   "BagAddItem"  []                          the announced item enters the bag
//   "BagDragItem" [BagItem cell]              a unit of the cell is in the player's hand
//   "BagItemDrop" [bool consume]              the unit in hand is used up or goes back
// It sends "ZRUIUserData" [5, BagItemVo] (the row as ZRValue::Any, read with
// Get<BagItemVo>()) and then "ZRUIShow" [5] for each announcement.
//
// Ids missing from the item or combination table are logged as errors and leave the bag as
// it was. The bag holds the current level's items only: it empties when its view goes.
#include <deque>
#include <map>

#include "data/tables/BagItemVoCfgMgr.h"
#include "engine/core/Ref.h"
#include "game/inventory/BagItem.h"
#include "game/inventory/BagPanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class BagPanelCtrl : public ZRUICtrlTemplate<BagPanel> {
public:
  explicit BagPanelCtrl(ZRUIVo uivo);
  ~BagPanelCtrl() override;

  // The cell of an item, or null.
  BagItem* Item(int id) const;
  const std::map<int, engine::Ref<BagItem>>& Items() const { return m_Items; }
  const std::deque<BagItemVo>& Queue() const { return m_queue; }
  BagItem* DragItem() const { return m_DragItem.get(); }
  bool IsShowing() const { return m_IsShowing; }

  // Announces the head of the queue, or ends the announcing when the queue is empty.
  void showItemPanel();

protected:
  void destoryed() override;

private:
  void onPickUpItem(const ZREventArgs& args);
  void onDeleteItem(const ZREventArgs& args);
  void onBagAddItem(const ZREventArgs& args);
  void onBagDragItem(const ZREventArgs& args);
  void onBagItemDrop(const ZREventArgs& args);

  // One frame later, showItemPanel (on the bag's view, or on the scheduler without one).
  void checkItemQueue();
  void announceNextFrame(float dt);
  void combineItem(const BagItemVo& row);
  // Destroys the cell when it holds no unit.
  void deleteItem(BagItem* cell);
  BagItem* createItem(const BagItemVo& row);

  std::map<int, engine::Ref<BagItem>> m_Items;
  std::deque<BagItemVo> m_queue;
  engine::Ref<BagItem> m_DragItem;
  bool m_IsShowing = false;
  int m_AnnounceAfterFrame = 0;  // the frame that asked, when waiting on the scheduler
};

}  // namespace Zarn
