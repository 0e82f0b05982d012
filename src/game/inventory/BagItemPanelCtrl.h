#pragma once
// BagItemPanelCtrl: the controller of the item detail panel (UI id 5).
//
// The bag hands it the item ("ZRUIUserData" [5, row]) and shows it ("ZRUIShow" [5]). Each
// showing plays the panel's sound, puts the item's picture from the item atlas, pops the body
// up from scale 0 to 1 (0.3 s, out-back) and clears the user data. OK sends "BagAddItem" and
// then hides the panel ("ZRUIHide" [5]); its object stays under the HUD for the next item.
//
// The row may arrive as ZRValue::Any(BagItemVo) or as a pointer to the table's row.
#include "data/tables/BagItemVoCfgMgr.h"
#include "game/inventory/BagItemPanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class BagItemPanelCtrl : public ZRUICtrlTemplate<BagItemPanel> {
public:
  static constexpr float kPopSeconds = 0.3f;

  explicit BagItemPanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<BagItemPanel>(std::move(uivo)) {}

  // The user data when it is an item row, else null.
  const BagItemVo* otherData() const;
  void onClickBtn();

protected:
  void created() override;
  void showed() override;
};

}  // namespace Zarn
