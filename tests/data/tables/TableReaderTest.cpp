// Reading table texts: strict field types, errors that name the resource and the JSON path,
// and texts built to break the parser.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/ProcessReset.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"

namespace Zarn {
namespace {

class TableReader : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    testsupport::ResetProcessState();
  }
};

// Init on `mgr` must throw a ZRTableError with this path and a message containing `what`.
template <typename Mgr>
void ExpectTableError(Mgr& mgr, const std::string& text, const std::string& path,
                      const std::string& what) {
  // Built by appending: GCC 12 warns falsely on operator+ of string temporaries here.
  std::string trace = text.substr(0, 80);
  if (text.size() > 80) trace.append("...");
  SCOPED_TRACE(trace);
  try {
    mgr.Init(ZRTableText::Of("Configs/Bad", text));
    ADD_FAILURE() << "Init accepted the text";
  } catch (const ZRTableError& e) {
    EXPECT_EQ(e.file(), "Configs/Bad");
    EXPECT_EQ(e.jsonPath(), path) << e.what();
    EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
    EXPECT_TRUE(std::string(e.what()).starts_with("Configs/Bad: ")) << e.what();
  }
  EXPECT_TRUE(mgr.ItemTable().empty());
}

TEST_F(TableReader, ValuesThatDoNotFitTheirFieldNameTheirPath) {
  struct Case {
    const char* text;
    const char* path;
    const char* what;
  };
  const Case cases[] = {
      {R"([{"ID":1001,"IconUrl":"a"},{"ID":"1002"}])", "/1/ID", "expected an integer, found string \"1002\""},
      {R"([{"ID":1.5}])", "/0/ID", "expected an integer, found number 1.5"},
      {R"([{"ID":2147483648}])", "/0/ID", "does not fit a 32-bit int"},
      {R"([{"ID":-2147483649}])", "/0/ID", "does not fit a 32-bit int"},
      {R"([{"ID":1,"IsPile":1}])", "/0/IsPile", "expected true or false, found integer 1"},
      {R"([{"ID":1,"NumPile":null}])", "/0/NumPile", "expected an integer, found null"},
      {R"([{"ID":1,"IconUrl":7}])", "/0/IconUrl", "expected a string, found integer 7"},
      {R"([{"ID":1,"UseTarget":"Door"}])", "/0/UseTarget", "expected an array of strings"},
      {R"([{"ID":1,"Triggers":["a",{"b":1}]}])", "/0/Triggers/1", "expected a string, found object"},
      {R"({"ID":1})", "", "expected an array of rows, found object"},
      {R"([{"ID":1},[2]])", "/1", "expected a row object, found array"},
  };
  for (const Case& c : cases) ExpectTableError(BagItemVoCfgMgr::SP(), c.text, c.path, c.what);

  ExpectTableError(TipVoCfgMgr::SP(), R"([{"LevelID":1,"LangTxt":{"en":"x","a/b":3}}])",
                   "/0/LangTxt/a~1b", "expected a string, found integer 3");
  ExpectTableError(TipVoCfgMgr::SP(), R"([{"LevelID":1,"LangTxt":["en"]}])", "/0/LangTxt",
                   "expected an object of strings");
}

TEST_F(TableReader, MalformedJsonNamesWhereParsingStopped) {
  struct Case {
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {"", ""},
      {R"([{"ID":"1","Path":"Level1"},{"ID":"2","Path":"Level2",}])", "/1/Path"},
      {R"([{"ID":"1"},{"ID":"2","Order":01}])", "/1/Order"},
      {R"([{"ID":"1"} {"ID":"2"}])", "/1"},
      {R"([{"ID":"1","Img":"unterminated]))", "/0/Img"},
      {"[{\"ID\":\"\xff\"}]", "/0/ID"},
      {R"([{"ID":"1"},{"ID":"2","Order":1e400}])", "/1/Order"},
  };
  for (const Case& c : cases) ExpectTableError(LevelVoCfgMgr::SP(), c.text, c.path, "malformed JSON");
}

TEST_F(TableReader, DeepNestingIsRefusedBeforeParsing) {
  // A document this deep would overflow the stack when copied or printed.
  const std::string deep = "[" + std::string(100000, '[') + std::string(100000, ']') + "]";
  std::string stoppedAt;  // the first element of each of the 64 arrays that were allowed
  for (int i = 0; i < kMaxTableDepth; ++i) stoppedAt += "/0";
  ExpectTableError(LevelVoCfgMgr::SP(), deep, stoppedAt, "nested deeper than 64 levels");

  // Brackets inside strings do not count.
  std::string quoted = R"([{"ID":"1","Path":")";
  quoted.append(200, '[').append(R"(\"]"}])");
  ASSERT_TRUE(LevelVoCfgMgr::SP().Init(ZRTableText::Of("Configs/Ok", quoted)));
  std::string expected(200, '[');
  expected.append("\"]");
  EXPECT_EQ(LevelVoCfgMgr::SP().GetConfig("1")->Path, expected);
}

TEST_F(TableReader, DamagedFilesFromDiskFailCleanly) {
  // Real damaged texts: a table cut off mid-row and one with a row of the wrong shape.
  for (const char* name : {"truncated_levels.json", "level_row_is_string.json"}) {
    std::string file = QUILLON_TEST_DATA;
    file.append("/tables/").append(name);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THROW(LevelVoCfgMgr::SP().Init(ZRTableText::Of(name, text.str())), ZRTableError) << name;
    EXPECT_TRUE(LevelVoCfgMgr::SP().ItemTable().empty());
    EXPECT_TRUE(LevelVoCfgMgr::SP().LevelVoLists().empty());
  }
  // The failed reads left nothing behind: a good text fills the table afterwards.
  EXPECT_TRUE(LevelVoCfgMgr::SP().Init(ZRTableText::Of("Configs/LevelCfg", R"([{"ID":"1"}])")));
}

TEST_F(TableReader, NullListsAndTextsReadAsNotGivenAndUnknownMembersAreIgnored) {
  BagItemVoCfgMgr& mgr = BagItemVoCfgMgr::SP();
  ASSERT_TRUE(mgr.Init(ZRTableText::Of("Configs/BagItemCfg", R"([
      {"ID":1,"UseTarget":null,"Triggers":[],"Sound":null,"Extra":{"deep":[1,2]},"id":5}])")));
  const BagItemVo* row = mgr.GetConfig(1);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->UseTarget.has_value());
  ASSERT_TRUE(row->Triggers.has_value());
  EXPECT_TRUE(row->Triggers->empty());
  EXPECT_EQ(row->Sound, "");
  EXPECT_EQ(row->ID, 1);  // member names are case-sensitive: "id" is not "ID"
}

}  // namespace
}  // namespace Zarn
