// The game tables: derived lists, clones, language fallback, the channel table's choice, and
// the shipped content read through the real managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/ProcessReset.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Zarn {
namespace {

void ResetTables() {
  testsupport::ResetProcessState();
}

// The managers are singletons reached through SP(), so their rows would carry over into the next
// test, where Init refuses a table that already holds rows. Resetting on both sides also protects
// this suite from tests that ran before it.
class GameTables : public ::testing::Test {
protected:
  void SetUp() override { ResetTables(); }
  void TearDown() override { ResetTables(); }
  static ZRTableText Text(std::string_view json) { return ZRTableText::Of("Configs/Test", json); }
};

// The file order is a, b, c with Order 2, 0, 1, so neither file order nor ID order gives the
// expected b, c, a.
TEST_F(GameTables, LevelsAreListedByOrderNotById) {
  LevelVoCfgMgr& mgr = LevelVoCfgMgr::SP();
  ASSERT_TRUE(mgr.Init(Text(R"([{"ID":"a","Order":2},{"ID":"b","Order":0,"NextID":"a"},
                                  {"ID":"c","Order":1}])")));
  std::vector<std::string> ids;
  for (const LevelVo* level : mgr.LevelVoLists()) ids.push_back(level->ID);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "c", "a"}));
  // The list points at the rows stored in the table, so both lookups must give the same address.
  EXPECT_EQ(mgr.LevelVoLists()[0], mgr.GetConfig("b"));

  LevelVo copy = mgr.GetConfig("b")->Clone();
  copy.NextID.assign(1, 'z');  // not = "z": GCC 12 misreports that assignment at -O2
  EXPECT_EQ(mgr.GetConfig("b")->NextID, "a");

  // The derived list has to be cleared along with the table, or its pointers would refer to rows
  // that are gone.
  mgr.Reset();
  EXPECT_TRUE(mgr.LevelVoLists().empty());
}

TEST_F(GameTables, AchievementsAreOrderedAndGroupedByLevelValue) {
  AchievementVoCfgMgr& mgr = AchievementVoCfgMgr::SP();
  // Level "10" sorts after "2" by value although it comes first as text.
  ASSERT_TRUE(mgr.Init(Text(R"([{"ID":3,"Level":"10"},{"ID":1,"Level":"2"},{"ID":2,"Level":"2"}])")));
  std::vector<int> ids;
  for (const AchievementVo* a : mgr.AchievementVoLists()) ids.push_back(a->ID);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  // Groups are looked up by the Level text and not by ID: "3" finds nothing below although an
  // achievement with ID 3 exists.
  const auto* two = mgr.GetGroup("2");
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0]->ID, 1);
  EXPECT_EQ((*two)[1]->ID, 2);
  EXPECT_EQ(mgr.GetGroup("3"), nullptr);
}

// These texts have the right JSON types but break a rule of their table: Level must be a decimal
// number, and ItemNums must match Items in length. The path counts rows from 0, so /1/Level is the
// second row.
TEST_F(GameTables, ContentRulesBeyondTypesAreReportedWithTheirRow) {
  struct Case {
    IConfigManager* mgr;
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {&AchievementVoCfgMgr::SP(), R"([{"ID":1,"Level":"1"},{"ID":2,"Level":"L2"}])", "/1/Level"},
      {&AchievementVoCfgMgr::SP(), R"([{"ID":1,"Level":""}])", "/0/Level"},
      {&BagItemCombineVoCfgMgr::SP(), R"([{"ID":3001,"ItemID":1005,"Items":[1003,1004],"ItemNums":[1]}])",
       "/0/ItemNums"},
  };
  // The first two cases use the same manager with no reset between them. If the first failure left
  // its valid row behind, the second Init would be refused without throwing and end in
  // ADD_FAILURE.
  for (const Case& c : cases) {
    try {
      c.mgr->Init(Text(c.text));
      ADD_FAILURE() << c.text;
    } catch (const ZRTableError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
  // The row before the bad one was valid, and it must not be kept either.
  EXPECT_TRUE(AchievementVoCfgMgr::SP().ItemTable().empty());
  EXPECT_TRUE(AchievementVoCfgMgr::SP().AchievementVoLists().empty());
}

TEST_F(GameTables, BagItemCloneOwnsItsListsAndKeepsAbsentOnesAbsent) {
  ASSERT_TRUE(BagItemVoCfgMgr::SP().Init(
      Text(R"([{"ID":1,"UseTarget":["Door"],"IsPile":true,"NumPile":3},{"ID":2,"UseTarget":["Jar"],"Triggers":["Jar"]}])")));
  const BagItemVo& row = *BagItemVoCfgMgr::SP().GetConfig(1);
  BagItemVo clone = row.Clone();
  EXPECT_FALSE(clone.Triggers.has_value());
  EXPECT_TRUE(clone.IsPile);
  EXPECT_EQ(clone.NumPile, 3);
  clone.UseTarget->push_back("Window");
  // Creates a list that is present but empty, which differs from an absent one. The row in the
  // table must still report its list as absent.
  clone.Triggers.emplace();
  EXPECT_EQ(*row.UseTarget, std::vector<std::string>{"Door"});
  EXPECT_FALSE(row.Triggers.has_value());
}

TEST_F(GameTables, TextsFallBackToEnglish) {
  ASSERT_TRUE(TipVoCfgMgr::SP().Init(
      Text(R"([{"LevelID":1,"LangTxt":{"en":"Look down.","jp":"下を見て。"}},{"LevelID":2,"LangTxt":{"ko":"..."}}])")));
  const TipVo& tip = *TipVoCfgMgr::SP().GetConfig(1);
  EXPECT_EQ(tip.GetLang("jp"), "下を見て。");
  // No "zh-hk" text is given, so the English one is returned.
  EXPECT_EQ(tip.GetLang("zh-hk"), "Look down.");
  EXPECT_EQ(TipVoCfgMgr::SP().GetConfig(2)->GetLang("en"), "");  // no "en": empty, not a fault
}

// Names match exactly, including case: "googleplay" has its own table, while "GooglePlay" gets the
// default just as an unknown name does.
TEST_F(GameTables, ChannelTableIsChosenByChannelName) {
  const std::pair<const char*, const char*> cases[] = {
      {"appstore", "Configs/ChannelAppStoreCfg"},
      {"googleplay", "Configs/ChannelGooglePlayCfg"},
      {"taptap", "Configs/ChannelTapTapCfg"},
      {"oppo", "Configs/ChannelOppoCfg"},
      {"vivo", "Configs/ChannelVivoCfg"},
      {"m4399", "Configs/ChannelM4399Cfg"},
      {"review", "Configs/ChannelReviewNoAdsCfg"},
      {"", "Configs/ChannelDefualtCfg"},
      {"GooglePlay", "Configs/ChannelDefualtCfg"},
      {"huawei", "Configs/ChannelDefualtCfg"},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(ChannelCfgPath(name), path) << name;
  // The list the validator walks holds every table a name can choose, the default first.
  const std::vector<std::string_view> all = ChannelCfgPaths();
  // Seven names have a table of their own, and the default makes eight.
  EXPECT_EQ(all.size(), 8u);
  EXPECT_EQ(all.front(), "Configs/ChannelDefualtCfg");
  for (const auto& [name, path] : cases) EXPECT_NE(std::find(all.begin(), all.end(), path), all.end()) << path;

  ASSERT_TRUE(ChannelInfoVoCfgMgr::SP().Init(Text(R"([{"ID":4,"Info":"X"}])")));
  EXPECT_EQ(ChannelInfoVoCfgMgr::SP().GetConfig(4)->Type, -1);  // no type: does nothing
}

// The shipped tables, read from the content source through the real managers.
class ShippedTables : public GameTables {
protected:
  // A file that cannot be opened gives an empty string, which Load reports as a failure. Binary
  // mode keeps the bytes as they are on disk.
  static std::string Read(const std::string& resource) {
    std::ifstream in(std::string(QUILLON_SOURCE_CONTENT_DIR) + "/Resources/" + resource + ".json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A failed ASSERT here returns from this helper only, so the calling test goes on with an empty
  // table. Init also refuses a manager that is already filled, so a caller that loads a second
  // table into it must reset it first.
  static void Load(IConfigManager& mgr, std::string_view table) {
    const std::string resource(table);
    const std::string text = Read(resource);
    ASSERT_FALSE(text.empty()) << resource;
    ASSERT_TRUE(mgr.Init(ZRTableText::Of(resource, text))) << resource;
  }
};

TEST_F(ShippedTables, EveryTableLoadsWithoutComplaintAndTheRowsAgree) {
  engine::LogCapture log;
  Load(AchievementVoCfgMgr::SP(), AchievementVoCfgMgr::kResourcePath);
  Load(BagItemCombineVoCfgMgr::SP(), BagItemCombineVoCfgMgr::kResourcePath);
  Load(BagItemVoCfgMgr::SP(), BagItemVoCfgMgr::kResourcePath);
  Load(LevelVoCfgMgr::SP(), LevelVoCfgMgr::kResourcePath);
  Load(TipVoCfgMgr::SP(), TipVoCfgMgr::kResourcePath);
  Load(AnswerVoCfgMgr::SP(), AnswerVoCfgMgr::kResourcePath);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  // The level chain runs through every level once, in Order, and ends on an empty NextID.
  const auto& levels = LevelVoCfgMgr::SP().LevelVoLists();
  ASSERT_FALSE(levels.empty());
  for (size_t i = 0; i < levels.size(); ++i) {
    // Order has to equal the list position, which rules out gaps and duplicates and makes the
    // numbering start at 0.
    EXPECT_EQ(levels[i]->Order, static_cast<int>(i));
    EXPECT_EQ(levels[i]->NextID, i + 1 < levels.size() ? levels[i + 1]->ID : "");
    // Each level has a hint and at least one answer page, with a text in every language.
    const TipVo* tip = TipVoCfgMgr::SP().GetConfig(levels[i]->AnswerID);
    const auto* pages = AnswerVoCfgMgr::SP().GetGroup(levels[i]->AnswerID);
    ASSERT_TRUE(tip && pages && !pages->empty()) << levels[i]->ID;
    // Looks into LangTxt directly, because GetLang would hide a missing translation behind the
    // English text.
    for (const char* lang : {"zh-cn", "zh-hk", "jp", "ko", "en"}) {
      EXPECT_TRUE(tip->LangTxt.contains(lang)) << levels[i]->ID << " " << lang;
      for (const AnswerVo& page : *pages) EXPECT_TRUE(page.LangTxt.contains(lang)) << page.TipImg;
    }
  }

  // Achievement ids follow their list position, which the star count depends on, and each
  // names an existing level by its number (Order + 1), since the Level field must be decimal.
  const auto& achievements = AchievementVoCfgMgr::SP().AchievementVoLists();
  ASSERT_FALSE(achievements.empty());
  for (size_t i = 0; i < achievements.size(); ++i) {
    EXPECT_EQ(achievements[i]->ID, 118001 + static_cast<int>(i));
    // std::stoi throws on text without a leading number, but Init has already refused any Level
    // that is not decimal.
    const int number = std::stoi(achievements[i]->Level);
    EXPECT_TRUE(number >= 1 && number <= static_cast<int>(levels.size())) << achievements[i]->ID;
  }

  // Combinations name existing items, and combinable items name existing combinations.
  for (const auto& [id, combine] : BagItemCombineVoCfgMgr::SP().ItemTable()) {
    EXPECT_TRUE(BagItemVoCfgMgr::SP().Has(combine.ItemID)) << id;
    for (int item : combine.Items) EXPECT_TRUE(BagItemVoCfgMgr::SP().Has(item)) << id;
  }
  for (const auto& [id, item] : BagItemVoCfgMgr::SP().ItemTable()) {
    if (item.IsCanCombine) {
      EXPECT_TRUE(BagItemCombineVoCfgMgr::SP().Has(item.CombineItemID)) << id;
    }
    if (item.IsPile) {
      EXPECT_GT(item.NumPile, 1) << id;
    }
  }
}

TEST_F(ShippedTables, EveryChannelTableLoads) {
  std::set<std::string_view> paths;
  for (const char* name : {"appstore", "googleplay", "taptap", "oppo", "vivo", "m4399", "review", ""})
    paths.insert(ChannelCfgPath(name));
  // Eight names must lead to eight different tables, so two channels sharing a path would show
  // here.
  EXPECT_EQ(paths.size(), 8u);
  for (std::string_view path : paths) {
    // All channel tables go through one manager, which would refuse the second table without this
    // reset.
    ChannelInfoVoCfgMgr::SP().Reset();
    Load(ChannelInfoVoCfgMgr::SP(), std::string(path));
    // Type is -1 when a row leaves it out, so this also catches a shipped row with no Type.
    for (const auto& [id, row] : ChannelInfoVoCfgMgr::SP().ItemTable())
      EXPECT_TRUE(row.Type == 0 || row.Type == 1) << path << " " << id;
  }
}

TEST_F(ShippedTables, ManagersLoadTheirTextByResourcePath) {
  engine::Resources::SetContentRoot(QUILLON_SOURCE_CONTENT_DIR);
  engine::LogCapture log;
  EXPECT_TRUE(LevelVoCfgMgr::SP().InitFromResource(LevelVoCfgMgr::kResourcePath));
  // The shipped game grows level by level; the first three are the oldest.
  EXPECT_GE(LevelVoCfgMgr::SP().LevelVoLists().size(), 3u);
  // An unknown channel name still loads, through the default table.
  EXPECT_TRUE(ChannelInfoVoCfgMgr::SP().InitFromResource(ChannelCfgPath("no-such-channel")));
  EXPECT_TRUE(log.Lines().empty());

  // A missing resource is logged and answered with false, unlike a malformed text, which throws.
  // The captured line keeps the placeholder {0} as written.
  EXPECT_FALSE(TipVoCfgMgr::SP().InitFromResource("Configs/NoSuchCfg"));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"[ERROR] Failed to init TabManager:{0}, text is null"});
  engine::Resources::Reset();
}

}  // namespace
}  // namespace Zarn
