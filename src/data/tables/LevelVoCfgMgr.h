#pragma once
// The level table "Configs/LevelCfg": one row per level, keyed by the level id.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CCfg1KeyMgrTemplate.h"

namespace Zarn {

struct LevelVo final : ITabItemWith1Key<std::string> {
  std::string ID;      // level id; other tables and the save file refer to levels by it
  std::string Path;    // scene loaded to play the level
  int Order = 0;       // 0-based position in the game; the HUD shows Order + 1
  int AnswerID = 0;    // key of the level's hint and answer pages
  std::string NextID;  // the level that follows; empty on the last level
  int LockType = 0;    // carried and copied, read by nothing
  std::string Img;     // resource path of the level's information card

  const std::string& GetKey1() const override { return ID; }
  LevelVo Clone() const { return *this; }

  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("ID", self.ID);
    visit("Path", self.Path);
    visit("Order", self.Order);
    visit("AnswerID", self.AnswerID);
    visit("NextID", self.NextID);
    visit("LockType", self.LockType);
    visit("Img", self.Img);
  }
};

class LevelVoCfgMgr final : public CCfg1KeyMgrTemplate<LevelVoCfgMgr, std::string, LevelVo> {
public:
  // The table's resource path, named here once for the loader, the validator and the tests.
  static constexpr std::string_view kResourcePath = "Configs/LevelCfg";

  bool Init(const ZRTableText& text) override;
  void Reset() override;

  // Every level, by Order ascending; the player's progress unlocks levels in this order.
  const std::vector<const LevelVo*>& LevelVoLists() const { return m_LevelVoLists; }

private:
  std::vector<const LevelVo*> m_LevelVoLists;
};

}  // namespace Zarn
