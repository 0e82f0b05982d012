#pragma once
// The hint table "Configs/TipCfg" (one hint per level) and the answer table
// "Configs/AnswerCfg" (a level's walkthrough pages, grouped by level). Both are keyed by the
// level's AnswerID and carry their texts per language code.
#include <map>
#include <string>
#include <string_view>

#include "data/tables/CCfg1GroupMgrTemplate.h"
#include "data/tables/CCfg1KeyMgrTemplate.h"

namespace Zarn {

using ZRLangTexts = ZRStringMap;

// The text under `lang`, else the one under "en", else an empty text (a row without an "en"
// text is a content fault; it shows nothing rather than failing).
const std::string& GetLangText(const ZRLangTexts& texts, std::string_view lang);

struct TipVo final : ITabItemWith1Key<int> {
  int LevelID = 0;  // the AnswerID of the level the hint belongs to
  ZRLangTexts LangTxt;

  const int& GetKey1() const override { return LevelID; }
  const std::string& GetLang(std::string_view lang) const { return GetLangText(LangTxt, lang); }

  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("LevelID", self.LevelID);
    visit("LangTxt", self.LangTxt);
  }
};

class TipVoCfgMgr final : public CCfg1KeyMgrTemplate<TipVoCfgMgr, int, TipVo> {
public:
  // The table's resource path, named here once for the loader, the validator and the tests.
  static constexpr std::string_view kResourcePath = "Configs/TipCfg";
};

// One page of a level's walkthrough; a level's pages are its group, in file order.
struct AnswerVo final : ITabItemWith1Key<int> {
  int LevelID = 0;     // the AnswerID of the level
  std::string TipImg;  // resource path of the page's picture
  ZRLangTexts LangTxt;

  const int& GetKey1() const override { return LevelID; }
  const std::string& GetLang(std::string_view lang) const { return GetLangText(LangTxt, lang); }

  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("LevelID", self.LevelID);
    visit("TipImg", self.TipImg);
    visit("LangTxt", self.LangTxt);
  }
};

class AnswerVoCfgMgr final : public CCfg1GroupMgrTemplate<AnswerVoCfgMgr, int, AnswerVo> {
public:
  // The table's resource path, named here once for the loader, the validator and the tests.
  static constexpr std::string_view kResourcePath = "Configs/AnswerCfg";
};

}  // namespace Zarn
