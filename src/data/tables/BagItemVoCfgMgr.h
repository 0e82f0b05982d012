#pragma once
// The bag item table "Configs/BagItemCfg" and the combination table
// "Configs/BagItemCombineCfg", both keyed by int id.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CCfg1KeyMgrTemplate.h"

namespace Zarn {

struct BagItemVo final : ITabItemWith1Key<int> {
  int ID = 0;
  std::string IconUrl;  // sprite name in the item atlas
  bool IsUse = false;   // carried and copied, read by nothing
  // Names of the scene objects the item may be dropped on; absent when the row has none.
  std::optional<std::vector<std::string>> UseTarget;
  bool IsShow = false;        // carried and copied, read by nothing
  std::string ShowUrl;        // carried and copied, read by nothing
  bool IsCanCombine = false;  // every arrival in the bag tries combination CombineItemID
  int CombineItemID = 0;
  bool IsCanDecompose = false;     // carried and copied, read by nothing
  int DecomposeItemID = 0;         // carried and copied, read by nothing
  bool IsPile = false;             // further pick-ups stack in the item's cell
  int NumPile = 0;                 // the largest stack
  std::string Sound;               // carried and copied, read by nothing
  std::string CustomDragTemplate;  // template shown while dragging; empty: the bag's default
  // Colliders that make the dragged object play its enter and exit animations.
  std::optional<std::vector<std::string>> Triggers;

  const int& GetKey1() const override { return ID; }
  // A deep copy: the lists are the clone's own, and an absent list stays absent.
  BagItemVo Clone() const { return *this; }

  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("ID", self.ID);
    visit("IconUrl", self.IconUrl);
    visit("IsUse", self.IsUse);
    visit("UseTarget", self.UseTarget);
    visit("IsShow", self.IsShow);
    visit("ShowUrl", self.ShowUrl);
    visit("IsCanCombine", self.IsCanCombine);
    visit("CombineItemID", self.CombineItemID);
    visit("IsCanDecompose", self.IsCanDecompose);
    visit("DecomposeItemID", self.DecomposeItemID);
    visit("IsPile", self.IsPile);
    visit("NumPile", self.NumPile);
    visit("Sound", self.Sound);
    visit("CustomDragTemplate", self.CustomDragTemplate);
    visit("Triggers", self.Triggers);
  }
};

class BagItemVoCfgMgr final : public CCfg1KeyMgrTemplate<BagItemVoCfgMgr, int, BagItemVo> {
public:
  // The table's resource path, named here once for the loader, the validator and the tests.
  static constexpr std::string_view kResourcePath = "Configs/BagItemCfg";
};

// One combination recipe: consuming ItemNums[i] units of each Items[i] produces ItemID.
struct BagItemCombineVo final : ITabItemWith1Key<int> {
  int ID = 0;  // the value of CombineItemID in item rows
  int ItemID = 0;
  std::vector<int> Items;
  std::vector<int> ItemNums;  // parallel to Items

  const int& GetKey1() const override { return ID; }

  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("ID", self.ID);
    visit("ItemID", self.ItemID);
    visit("Items", self.Items);
    visit("ItemNums", self.ItemNums);
  }

  // Refuses a recipe whose counts do not pair up with its ingredients.
  void CheckFields() const;
};

class BagItemCombineVoCfgMgr final
    : public CCfg1KeyMgrTemplate<BagItemCombineVoCfgMgr, int, BagItemCombineVo> {
public:
  // The table's resource path, named here once for the loader, the validator and the tests.
  static constexpr std::string_view kResourcePath = "Configs/BagItemCombineCfg";
};

}  // namespace Zarn
