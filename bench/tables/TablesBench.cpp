// Reading all seven tables at launch, from texts already in memory:
//   BM_TableManagers  the managers' Init (depth check, parse, strict field reading, keyed
//                     maps and the derived lists), after a Reset so each run fills them anew;
//   BM_JsonStructs    the JSON library's parse followed by get<std::vector<T>>() into plain
//                     structs with the same fields (NLOHMANN_DEFINE_TYPE_..._WITH_DEFAULT),
//                     which is what one would write without the managers.
// Two text sets: the shipped content, and a generated full game (35 levels and tables sized
// to match) where per-row costs dominate.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "common/TablePeers.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"

namespace {

using Json = nlohmann::json;

// The seven texts in launch order.
struct TableTexts {
  // Both text sets fill this struct by position, and all fields are strings, so a changed order
  // here would compile and hand tables the wrong text.
  std::string Achievement, Combine, BagItem, Level, Tip, Answer, Channel;
  // Total input size of one pass over the seven tables, used for the bytes-per-second figure.
  size_t Bytes() const {
    return Achievement.size() + Combine.size() + BagItem.size() + Level.size() + Tip.size() +
           Answer.size() + Channel.size();
  }
};

// A file that cannot be opened gives an empty string and no error here. Binary mode keeps the
// bytes, and so the counted size, as they are on disk.
std::string ReadContent(std::string_view resource) {
  std::ifstream in(std::string(QUILLON_SOURCE_CONTENT_DIR) + "/Resources/" + std::string(resource) + ".json",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const TableTexts& Shipped() {
  using namespace Zarn;
  // Read once, on the first call. The benchmarks ask for their texts before their timed loops, so
  // file access is not measured.
  static const TableTexts texts{ReadContent(AchievementVoCfgMgr::kResourcePath),
                                ReadContent(BagItemCombineVoCfgMgr::kResourcePath),
                                ReadContent(BagItemVoCfgMgr::kResourcePath),
                                ReadContent(LevelVoCfgMgr::kResourcePath),
                                ReadContent(TipVoCfgMgr::kResourcePath),
                                ReadContent(AnswerVoCfgMgr::kResourcePath),
                                ReadContent(ChannelInfoVoCfgMgr::kDefaultResourcePath)};
  return texts;
}

// Builds an object with one entry per language. The suffix makes the five texts differ, as in "...
// (jp)".
Json Langs(const std::string& text) {
  Json m = Json::object();
  for (const char* lang : {"zh-cn", "zh-hk", "jp", "ko", "en"}) m[lang] = text + " (" + lang + ")";
  return m;
}

// A full game: 35 levels with two answer pages each, 100 items, 20 combinations, 50
// achievements and 10 channel hooks, with texts of realistic length.
const TableTexts& FullGame() {
  // Generated once and kept as text, so that building and dumping the JSON stays out of the
  // timings.
  static const TableTexts texts = [] {
    const std::string sentence = "Tap the lantern twice and drag the brass key onto the little door.";
    Json levels = Json::array(), tips = Json::array(), answers = Json::array(), items = Json::array(),
         combines = Json::array(), achievements = Json::array(), channels = Json::array();
    for (int i = 1; i <= 35; ++i) {
      // ID and NextID are strings, while Order and AnswerID are numbers and Order counts from 0.
      // NextID links each level to the one after it, so level 1 points to "2" and level 34 to
      // "35".
      levels.push_back({{"ID", std::to_string(i)}, {"Path", "Level" + std::to_string(i)}, {"Order", i - 1}, {"AnswerID", i}, {"NextID", i < 35 ? std::to_string(i + 1) : ""}, {"LockType", 0}, {"Img", "LevelCard/card_" + std::to_string(i)}});
      tips.push_back({{"LevelID", i}, {"LangTxt", Langs(sentence)}});
      // Two rows share each LevelID, which makes 70 answer rows for the 35 levels.
      for (int page = 1; page <= 2; ++page)
        answers.push_back({{"LevelID", i}, {"TipImg", "Answer/answer_" + std::to_string(i) + "_" + std::to_string(page)}, {"LangTxt", Langs(sentence)}});
    }
    // Item IDs run from 1001 to 1100. Every fifth item can be combined, and i / 5 spreads
    // CombineItemID over 3001 to 3020, the same IDs the combinations below use. Item 1006 (i = 5),
    // for example, points to 3002.
    for (int i = 0; i < 100; ++i)
      items.push_back({{"ID", 1001 + i}, {"IconUrl", "item_" + std::to_string(i)}, {"IsUse", true}, {"UseTarget", {"Target" + std::to_string(i)}}, {"IsShow", false}, {"ShowUrl", ""}, {"IsCanCombine", i % 5 == 0}, {"CombineItemID", 3001 + i / 5}, {"IsCanDecompose", false}, {"DecomposeItemID", 0}, {"IsPile", i % 7 == 0}, {"NumPile", 3}, {"Sound", "pickup"}, {"CustomDragTemplate", ""}, {"Triggers", {"Target" + std::to_string(i)}}});
    // The last row (i = 19) names items 1020, 1021 and 1022, so every item a combination refers to
    // exists in the item table.
    for (int i = 0; i < 20; ++i)
      combines.push_back({{"ID", 3001 + i}, {"ItemID", 1001 + i}, {"Items", {1002 + i, 1003 + i}}, {"ItemNums", {1, 1}}});
    // Integer division spreads 50 achievements over 35 levels: i = 0 and 1 both give level 1, i =
    // 2 gives level 2, and i = 49 gives level 35. Start cycles through 1, 2 and 3.
    for (int i = 0; i < 50; ++i)
      achievements.push_back({{"ID", 118001 + i}, {"Level", std::to_string(1 + i * 35 / 50)}, {"Path", "Achievement/ach_" + std::to_string(118001 + i)}, {"Start", 1 + i % 3}, {"BG_Color", 0xF2C14E}});
    for (int i = 1; i <= 10; ++i)
      channels.push_back({{"ID", i}, {"Type", 0}, {"Info", "RateOpenUrlScript"}, {"Others", {{"Key1", "https://quillon.example/rate"}}}});
    // Dumping with an indent of 1 puts line breaks and spaces in the texts, so both parsers also
    // have whitespace to skip. The order must follow the fields of TableTexts.
    return TableTexts{achievements.dump(1), combines.dump(1), items.dump(1), levels.dump(1),
                      tips.dump(1), answers.dump(1), channels.dump(1)};
  }();
  return texts;
}

const TableTexts& Texts(const benchmark::State& state) { return state.range(0) ? FullGame() : Shipped(); }

void BM_TableManagers(benchmark::State& state) {
  using namespace Zarn;
  // Fetched before the loop, since the first call may read files or generate the full game.
  const TableTexts& t = Texts(state);
  for (auto _ : state) {
    // The managers are shared instances that outlive an iteration, so they are emptied first. This
    // happens inside the timed loop, and its cost is part of the result, just as the peer's loop
    // includes destroying its vectors.
    AchievementVoCfgMgr::SP().Reset();
    BagItemCombineVoCfgMgr::SP().Reset();
    BagItemVoCfgMgr::SP().Reset();
    LevelVoCfgMgr::SP().Reset();
    TipVoCfgMgr::SP().Reset();
    AnswerVoCfgMgr::SP().Reset();
    ChannelInfoVoCfgMgr::SP().Reset();
    bool ok = AchievementVoCfgMgr::SP().Init(ZRTableText::Of(AchievementVoCfgMgr::kResourcePath, t.Achievement));
    // Using &= rather than && means each later Init still runs after a failure, so the pass covers
    // all seven tables.
    ok &= BagItemCombineVoCfgMgr::SP().Init(ZRTableText::Of(BagItemCombineVoCfgMgr::kResourcePath, t.Combine));
    ok &= BagItemVoCfgMgr::SP().Init(ZRTableText::Of(BagItemVoCfgMgr::kResourcePath, t.BagItem));
    ok &= LevelVoCfgMgr::SP().Init(ZRTableText::Of(LevelVoCfgMgr::kResourcePath, t.Level));
    ok &= TipVoCfgMgr::SP().Init(ZRTableText::Of(TipVoCfgMgr::kResourcePath, t.Tip));
    ok &= AnswerVoCfgMgr::SP().Init(ZRTableText::Of(AnswerVoCfgMgr::kResourcePath, t.Answer));
    ok &= ChannelInfoVoCfgMgr::SP().Init(ZRTableText::Of(ChannelInfoVoCfgMgr::kDefaultResourcePath, t.Channel));
    // Marks the run as failed, so that a pass over tables that were not filled is not reported as
    // a valid time.
    if (!ok) state.SkipWithError("a table did not load");
    benchmark::DoNotOptimize(LevelVoCfgMgr::SP().LevelVoLists().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.Bytes()));
}

template <typename T>
std::vector<T> ParseInto(const std::string& text) {
  // Works in two steps: a complete JSON tree is built first, then copied into the structs. The
  // tree is a temporary and is destroyed within the measured time. Malformed text throws from
  // parse instead of returning an error.
  return Json::parse(text.data(), text.data() + text.size()).get<std::vector<T>>();
}

void BM_JsonStructs(benchmark::State& state) {
  const TableTexts& t = Texts(state);
  for (auto _ : state) {
    // The vectors live for one iteration, so their allocation and release are both timed.
    auto achievements = ParseInto<peer::Achievement>(t.Achievement);
    auto combines = ParseInto<peer::Combine>(t.Combine);
    auto items = ParseInto<peer::BagItem>(t.BagItem);
    auto levels = ParseInto<peer::Level>(t.Level);
    auto tips = ParseInto<peer::Tip>(t.Tip);
    auto answers = ParseInto<peer::Answer>(t.Answer);
    auto channels = ParseInto<peer::Channel>(t.Channel);
    // Passing each result to the benchmark library keeps the compiler from dropping the parsing as
    // unused work.
    benchmark::DoNotOptimize(achievements.data());
    benchmark::DoNotOptimize(combines.data());
    benchmark::DoNotOptimize(items.data());
    benchmark::DoNotOptimize(levels.data());
    benchmark::DoNotOptimize(tips.data());
    benchmark::DoNotOptimize(answers.data());
    benchmark::DoNotOptimize(channels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.Bytes()));
}

// Argument 0: the shipped content; 1: the generated full game.
BENCHMARK(BM_TableManagers)->ArgName("full")->Arg(0)->Arg(1);
// Takes the same arguments as the managers' benchmark, so that results pair up by text set.
BENCHMARK(BM_JsonStructs)->ArgName("full")->Arg(0)->Arg(1);

}  // namespace
