// Reading of the game tables without derived lists, and their small helpers.
#include <array>
#include <utility>
#include <vector>

#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "data/tables/ZRTableReaderImpl.h"

namespace Zarn {

// ReadTableRows is only declared in the header the managers include, so its code has to be emitted
// here once per record. A new record without such a line compiles but fails to link.
template std::vector<BagItemVo> ReadTableRows<BagItemVo>(const ZRTableText&);
template std::vector<BagItemCombineVo> ReadTableRows<BagItemCombineVo>(const ZRTableText&);
template std::vector<TipVo> ReadTableRows<TipVo>(const ZRTableText&);
template std::vector<AnswerVo> ReadTableRows<AnswerVo>(const ZRTableText&);
template std::vector<ChannelInfoVo> ReadTableRows<ChannelInfoVo>(const ZRTableText&);

// ReadTableRows calls this after Describe has filled the row, and puts the row number in front of
// the path. Row 3 with two items and one count is reported at "/3/ItemNums".
void BagItemCombineVo::CheckFields() const {
  // The bag walks both lists side by side, so a count missing for an ingredient would make
  // it read past the end of ItemNums.
  if (ItemNums.size() != Items.size())
    throw table_read::FieldError{"/ItemNums", "has " + std::to_string(ItemNums.size()) +
                                                  " counts for " + std::to_string(Items.size()) +
                                                  " items"};
}

// The result refers into `texts` or to the static empty string, so it stays valid only as long as
// the map entry does.
const std::string& GetLangText(const ZRLangTexts& texts, std::string_view lang) {
  static const std::string kNone;
  if (auto it = texts.find(lang); it != texts.end()) return it->second;
  if (auto it = texts.find("en"); it != texts.end()) return it->second;
  return kNone;
}

namespace {
// Views of string literals, so the paths handed out below stay valid for the whole run.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kChannelTables{{
    {"appstore", "Configs/ChannelAppStoreCfg"},
    {"googleplay", "Configs/ChannelGooglePlayCfg"},
    {"taptap", "Configs/ChannelTapTapCfg"},
    {"oppo", "Configs/ChannelOppoCfg"},
    {"vivo", "Configs/ChannelVivoCfg"},
    {"m4399", "Configs/ChannelM4399Cfg"},
    {"review", "Configs/ChannelReviewNoAdsCfg"},
}};
}  // namespace

// The match is exact and case-sensitive: "oppo" finds its table, "Oppo" gets the default one.
std::string_view ChannelCfgPath(std::string_view channelName) {
  for (const auto& [name, path] : kChannelTables)
    if (name == channelName) return path;
  return ChannelInfoVoCfgMgr::kDefaultResourcePath;
}

// Built from the same array that ChannelCfgPath searches, so a channel added there shows up in
// both.
std::vector<std::string_view> ChannelCfgPaths() {
  std::vector<std::string_view> paths{ChannelInfoVoCfgMgr::kDefaultResourcePath};
  for (const auto& entry : kChannelTables) paths.push_back(entry.second);
  return paths;
}

}  // namespace Zarn
