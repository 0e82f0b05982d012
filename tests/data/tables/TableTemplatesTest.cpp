// The four table templates over small test records: key order, duplicates, refusal of a
// second Init, and what each lookup answers.
#include <gtest/gtest.h>

#include "common/ProcessReset.h"
#include "data/tables/CCfg1GroupMgrTemplate.h"
#include "data/tables/CCfg1KeyMgrTemplate.h"
#include "data/tables/CCfg2KeyMgrTemplate.h"
#include "data/tables/CCfgListMgrTemplate.h"
#include "data/tables/ZRTableReaderImpl.h"
#include "engine/core/Log.h"

namespace Zarn {
namespace {

// Describe pairs each JSON member name with its field. Self is a template parameter so that the
// same list can serve const and non-const rows. A member that is not in the text leaves the field
// at its initial value.
struct IntRow final : ITabItemWith1Key<int> {
  int ID = 0;
  std::string Name;
  const int& GetKey1() const override { return ID; }
  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("ID", self.ID);
    visit("Name", self.Name);
  }
};

struct StrRow final : ITabItemWith1Key<std::string> {
  std::string ID;
  const std::string& GetKey1() const override { return ID; }
  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("ID", self.ID);
  }
};

struct PairRow final : ITabItemWith2Key<int, std::string> {
  int A = 0;
  std::string B;
  std::string Name;
  const int& GetKey1() const override { return A; }
  const std::string& GetKey2() const override { return B; }
  template <typename Self, typename Visit>
  static void Describe(Self& self, Visit&& visit) {
    visit("A", self.A);
    visit("B", self.B);
    visit("Name", self.Name);
  }
};

// Each manager passes itself as the first template argument. IntRow is used with three templates,
// so the same kind of text can show how they differ over repeated keys.
class IntMgr final : public CCfg1KeyMgrTemplate<IntMgr, int, IntRow> {};
class StrMgr final : public CCfg1KeyMgrTemplate<StrMgr, std::string, StrRow> {};
class GroupMgr final : public CCfg1GroupMgrTemplate<GroupMgr, int, IntRow> {};
class PairMgr final : public CCfg2KeyMgrTemplate<PairMgr, int, std::string, PairRow> {};
class ListMgr final : public CCfgListMgrTemplate<ListMgr, IntRow> {};

// The capture is a member, so it is built before SetUp and starts anew for each test. The tables
// are singletons and need the explicit reset.
class TableTemplates : public ::testing::Test {
protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    testsupport::ResetProcessState();
  }
  static ZRTableText Text(std::string_view json) { return ZRTableText::Of("Configs/Test", json); }

  engine::LogCapture m_Log;
};

// Returns the keys in the order the map yields them, without sorting, so that comparing the result
// checks the map's own order.
template <typename Map>
std::vector<typename Map::key_type> Keys(const Map& m) {
  std::vector<typename Map::key_type> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  return keys;
}

TEST_F(TableTemplates, OneKeyIteratesInKeyOrderAndLooksUpStoredRows) {
  IntMgr& mgr = IntMgr::SP();
  ASSERT_TRUE(mgr.Init(Text(R"([{"ID":5,"Name":"e"},{"ID":2,"Name":"b"},{"ID":9}])")));
  EXPECT_EQ(Keys(mgr.ItemTable()), (std::vector<int>{2, 5, 9}));
  ASSERT_NE(mgr.GetConfig(5), nullptr);
  EXPECT_EQ(mgr.GetConfig(5)->Name, "e");
  EXPECT_EQ(mgr[2], &mgr.ItemTable().at(2));  // the stored row itself, not a copy
  EXPECT_TRUE(mgr.Has(9));
  EXPECT_EQ(mgr.GetConfig(9)->Name, "");  // missing member keeps the constructor's value
  EXPECT_EQ(mgr.GetConfig(3), nullptr);
  EXPECT_FALSE(mgr.Has(3));
  EXPECT_TRUE(m_Log.Lines().empty());  // absent keys answer none silently
}

TEST_F(TableTemplates, StringKeysSortCharacterByCharacter) {
  ASSERT_TRUE(StrMgr::SP().Init(Text(R"([{"ID":"2"},{"ID":"10"},{"ID":"b"},{"ID":"B"},{"ID":"1"}])")));
  // Text order puts "10" before "2" because '1' is less than '2', and capital letters come before
  // small ones.
  EXPECT_EQ(Keys(StrMgr::SP().ItemTable()), (std::vector<std::string>{"1", "10", "2", "B", "b"}));
  EXPECT_NE(StrMgr::SP().GetConfig(std::string_view("10")), nullptr);
}

// A repeated key costs only the later row: three rows leave two entries, and Init still returns
// true. The two-key table treats the same fault as the end of the read.
TEST_F(TableTemplates, OneKeyDuplicateKeepsFirstRowLogsOnceAndSucceeds) {
  IntMgr& mgr = IntMgr::SP();
  EXPECT_TRUE(mgr.Init(Text(R"([{"ID":7,"Name":"first"},{"ID":1},{"ID":7,"Name":"second"}])")));
  EXPECT_EQ(mgr.ItemTable().size(), 2u);
  EXPECT_EQ(mgr.GetConfig(7)->Name, "first");
  EXPECT_EQ(m_Log.Lines(),
            std::vector<std::string>{"[ERROR] Failed to init TabManager:{0}, multi key:{1}, line:{2}"});
}

TEST_F(TableTemplates, SecondInitIsRefusedOnlyWhenTheTableHoldsEntries) {
  IntMgr& mgr = IntMgr::SP();
  // An empty array leaves the table empty, so it may be filled afterwards.
  EXPECT_TRUE(mgr.Init(Text("[]")));
  EXPECT_TRUE(mgr.Init(Text(R"([{"ID":1,"Name":"a"}])")));
  EXPECT_TRUE(m_Log.Lines().empty());

  EXPECT_FALSE(mgr.Init(Text(R"([{"ID":2}])")));
  EXPECT_EQ(m_Log.Lines(),
            std::vector<std::string>{"[ERROR] Failed to init TabManager:{0}, already inited"});
  // A refused Init leaves the existing rows alone and adds none of the new ones.
  EXPECT_EQ(Keys(mgr.ItemTable()), std::vector<int>{1});
}

// A missing text is not the same as an empty array: it returns false and logs one line per
// manager, while "[]" succeeds silently.
TEST_F(TableTemplates, MissingTextIsLoggedAndLeavesEveryKindEmpty) {
  const ZRTableText missing = ZRTableText::Missing("Configs/Nowhere");
  EXPECT_FALSE(IntMgr::SP().Init(missing));
  EXPECT_FALSE(GroupMgr::SP().Init(missing));
  EXPECT_FALSE(PairMgr::SP().Init(missing));
  EXPECT_FALSE(ListMgr::SP().Init(missing));
  EXPECT_TRUE(IntMgr::SP().ItemTable().empty());
  EXPECT_TRUE(ListMgr::SP().ItemTable().empty());
  ASSERT_EQ(m_Log.Lines().size(), 4u);
  for (const auto& line : m_Log.Lines())
    EXPECT_EQ(line, "[ERROR] Failed to init TabManager:{0}, text is null");
}

// Repeated keys are normal here and log nothing. Keys are sorted, but rows under one key stay in
// file order, so key 3 holds x and then z.
TEST_F(TableTemplates, GroupKeepsFileOrderWithinAKey) {
  GroupMgr& mgr = GroupMgr::SP();
  ASSERT_TRUE(mgr.Init(Text(R"([{"ID":3,"Name":"x"},{"ID":1,"Name":"y"},{"ID":3,"Name":"z"}])")));
  EXPECT_EQ(Keys(mgr.ItemTable()), (std::vector<int>{1, 3}));
  const auto* three = mgr.GetGroup(3);
  ASSERT_NE(three, nullptr);
  ASSERT_EQ(three->size(), 2u);
  EXPECT_EQ((*three)[0].Name, "x");
  EXPECT_EQ((*three)[1].Name, "z");
  EXPECT_EQ(mgr.GetGroup(2), nullptr);
  EXPECT_EQ(mgr[1], mgr.GetGroup(1));
  EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(TableTemplates, TwoKeysLookUpByPairAndByGroup) {
  PairMgr& mgr = PairMgr::SP();
  ASSERT_TRUE(mgr.Init(Text(R"([{"A":2,"B":"y","Name":"2y"},{"A":1,"B":"z","Name":"1z"},
                                  {"A":2,"B":"x","Name":"2x"}])")));
  EXPECT_EQ(Keys(mgr.ItemTable()), (std::vector<int>{1, 2}));
  // The second key is sorted within its group: "y" comes first in the file, but "x" is listed
  // first.
  EXPECT_EQ(Keys(*mgr.GetGroup(2)), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(mgr.GetConfig(2, "y")->Name, "2y");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((mgr[{1, "z"}])->Name, "1z");
  EXPECT_TRUE(mgr.Has(1, "z"));
  EXPECT_FALSE(mgr.Has(1, "y"));              // key2 absent under key1
  EXPECT_EQ(mgr.GetConfig(3, "x"), nullptr);  // key1 absent
  // A single key in the brackets asks for a whole group and gives null when there is none.
  EXPECT_EQ(mgr[3], nullptr);
}

TEST_F(TableTemplates, TwoKeyDuplicateStopsTheReadKeepingEarlierRows) {
  PairMgr& mgr = PairMgr::SP();
  // The third row repeats the pair 1, "a". Init returns false at that point but keeps the two rows
  // already read, so a caller that gets false may still face a partly filled table.
  EXPECT_FALSE(mgr.Init(Text(R"([{"A":1,"B":"a"},{"A":1,"B":"b"},{"A":1,"B":"a"},{"A":2,"B":"c"}])")));
  EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{
                               "[ERROR] Failed to init TabManager:{0}, multi key1:{1}, key2:{2}, line:{2}"});
  EXPECT_EQ(Keys(*mgr.GetGroup(1)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(mgr.GetGroup(2), nullptr);  // rows after the duplicate were not read
  // The partial table counts as filled.
  EXPECT_FALSE(mgr.Init(Text(R"([{"A":3,"B":"d"}])")));
  EXPECT_EQ(mgr.GetGroup(3), nullptr);
}

// Rows have no key here, so the two with ID 9 are both kept and are reached by position. With
// three rows the last index is 2, and 3 gives null.
TEST_F(TableTemplates, ListKeepsFileOrderAndRefusesIndicesPastTheEnd) {
  ListMgr& mgr = ListMgr::SP();
  ASSERT_TRUE(mgr.Init(Text(R"([{"ID":9},{"ID":9},{"ID":1}])")));
  ASSERT_EQ(mgr.ItemTable().size(), 3u);
  EXPECT_EQ(mgr[0]->ID, 9);
  EXPECT_EQ(mgr[2]->ID, 1);
  EXPECT_EQ(mgr[3], nullptr);
  // Even an empty array is refused once the table holds rows.
  EXPECT_FALSE(mgr.Init(Text("[]")));
}

}  // namespace
}  // namespace Zarn
