#pragma once
// The achievement table "Configs/AchievementCfg", keyed by id, with the achievements listed
// and grouped by level.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CCfg1KeyMgrTemplate.h"
#include "data/tables/TipVoCfgMgr.h"

namespace Zarn {

struct AchievementVo final : ITabItemWith1Key<int> {
  // Ids run from 118001 upwards in AchievementVoLists order: the star count finds an
  // achievement's row at position ID - 118001 of that list.
  int ID = 0;
  std::string Level;    // id of the level it belongs to; must read as a decimal integer
  std::string Path;     // resource path of its picture, shown once earned
  int Start = 0;        // stars it is worth
  int BG_Color = 0;     // carried, read by nothing
  ZRLangTexts LangTxt;  // its name by language code; the achievement screens show it

  const std::string& GetLang(std::string_view lang) const { return GetLangText(LangTxt, lang); }

  const int& GetKey1() const override { return ID; }

  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("ID", self.ID);
    visit("Level", self.Level);
    visit("Path", self.Path);
    visit("Start", self.Start);
    visit("BG_Color", self.BG_Color);
    visit("LangTxt", self.LangTxt);
  }

  // Refuses a Level that is not a decimal integer: the lists are ordered by its value.
  void CheckFields() const;
};

// Level as an integer; `ok` false when it is not a decimal integer.
int ParseAchievementLevel(std::string_view level, bool& ok);

class AchievementVoCfgMgr final
    : public CCfg1KeyMgrTemplate<AchievementVoCfgMgr, int, AchievementVo> {
public:
  // The table's resource path, named here once for the loader, the validator and the tests.
  static constexpr std::string_view kResourcePath = "Configs/AchievementCfg";
  using Group = std::vector<const AchievementVo*>;

  bool Init(const ZRTableText& text) override;
  void Reset() override;

  // All rows, taken in ascending ID and ordered by the integer value of Level.
  const Group& AchievementVoLists() const { return m_AchievementVoLists; }
  // The rows of one level, in AchievementVoLists order; nullptr when it has none.
  const Group* GetGroup(std::string_view level) const;

private:
  Group m_AchievementVoLists;
  std::map<std::string, Group, std::less<>> m_Maps;
};

}  // namespace Zarn
