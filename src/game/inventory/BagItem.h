#pragma once
// BagItem: one cell of the bag, holding the units of one item. The cell is the drag source
// of its item: StartDrag builds the drag image under the HUD's drag layer and tells the bag
// that a unit left the cell ("BagDragItem").
//
// PileNum counts the units in the bag, not a unit in the player's hand; the count text shows
// only from two units up.
#include <string>

#include "data/tables/BagItemVoCfgMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/inventory/DragDataInfo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Zarn {

class BagItem : public engine::Component, public IDrag {
public:
  // Resource of the default drag image.
  static inline const std::string DragItemPath = "DragItem";

  enum : int { StateIdle = 0,
               StateDragging = 1 };

  int State() const { return m_State; }
  void SetState(int state) { m_State = state; }
  int PileNum() const { return m_PileNum; }
  // Stores the count (never below 0) and shows the count text from two units up.
  void SetPileNum(int value);
  int ID() const { return m_Vo.ID; }
  const BagItemVo& Vo() const { return m_Vo; }

  // Takes a copy of the row, shows the item's picture from the atlases, one unit.
  void Init(const BagItemVo& vo);
  // Destroys the cell's object.
  void Destroy();

  DragDataInfo StartDrag() override;

  engine::Image* image() const { return m_Image.get(); }
  engine::Text* numTxt() const { return m_NumTxt.get(); }

  void Describe(engine::FieldVisitor& v) override;

private:
  engine::Ref<engine::Image> m_Image;
  engine::Ref<engine::Text> m_NumTxt;
  BagItemVo m_Vo;
  int m_PileNum = 0;
  int m_State = StateIdle;
};

}  // namespace Zarn
