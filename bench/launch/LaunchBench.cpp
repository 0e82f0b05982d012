// The data step of the launch, from texts already in memory:
//   BM_LaunchData      the seven table managers' Init (after a Reset, so each run fills them
//                      anew) and the progress record read from its save text, as the launch
//                      does them;
//   BM_JsonStructs     the JSON library's parse followed by get<>() into plain structs with
//                      the same fields, for the same eight texts;
//   BM_ProgressParse / BM_ProgressStructs   the progress step alone, the same way round;
//   BM_ProgressStore   the whole progress load from disk for orientation: file read, XXTEA
//                      decryption, nesting check and parse (no peer; the store has its own
//                      benchmark).
// The tables are the shipped content; the save is a full game's (35 levels, all hints and
// answers, 50 achievements, replay flags).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "common/TablePeers.h"
#include "data/UserData.h"
#include "data/ZRSaveData.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"

// The progress record beside the table peers.
namespace peer {

// Parsing target for one entry of the save's Levels object. The field names double as JSON keys
// through the macro below, so renaming one here silently breaks the match and leaves the field at
// its default.
struct LevelData {
  std::string ID;
  int Type = 1;
  bool IsTip = false, IsAnswer = false;
};
struct Progress {
  bool IsFirst = true, IsGuide = false, IsGuide2 = false;
  int SoundVolume = 60;
  bool IsSound = false;
  // Filled from a JSON object: each key becomes a map key, and its value goes through the
  // conversion defined for LevelData.
  std::map<std::string, LevelData> Levels;
  std::vector<int> Achievements;
  std::map<std::string, bool> isReplay;
};

// The WITH_DEFAULT form takes a key that is absent from a default-constructed object instead of
// throwing, so a text without SoundVolume gives 60. The macros have to stay in namespace peer,
// because the library finds the generated functions by the namespace of the type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelData, ID, Type, IsTip, IsAnswer)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, IsFirst, IsGuide, IsGuide2, SoundVolume, IsSound,
                                                Levels, Achievements, isReplay)

}  // namespace peer

namespace {

using Json = nlohmann::json;

// Texts() fills this by position, so the order of the members must match the order of its
// initialisers; since all are strings, a swap would still compile. Bytes() has to cover each text
// that the two combined benchmarks parse, or their throughput is wrong.
struct LaunchTexts {
  std::string Achievement, Combine, BagItem, Level, Tip, Answer, Channel, Save;
  size_t Bytes() const {
    return Achievement.size() + Combine.size() + BagItem.size() + Level.size() + Tip.size() +
           Answer.size() + Channel.size() + Save.size();
  }
};

// A file that cannot be opened raises no error here: the result is just an empty string, on which
// Json::parse throws later in the peer.
std::string ReadContent(const std::string& resource) {
  std::ifstream in(std::string(QUILLON_SOURCE_CONTENT_DIR) + "/Resources/" + resource + ".json",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds the save in memory, so the benchmark depends on no player's file and gets the same text
// on every run.
Zarn::UserData FullProgress() {
  Zarn::UserData data;
  data.IsFirst = false;
  data.IsGuide = data.IsGuide2 = true;
  for (int i = 1; i <= 35; ++i) {
    const std::string id = std::to_string(i);
    // For example, i = 34 gives {"34", 2, true, true} and i = 35 gives {"35", 1, true, false}; the
    // last flag is set for even ids only.
    data.Levels[id] = Zarn::UserLevelData{id, i < 35 ? 2 : 1, true, i % 2 == 0};
    data.isReplay[id] = i % 3 == 0;
  }
  // Yields the ids 118001 to 118050.
  for (int i = 0; i < 50; ++i) data.Achievements.push_back(118001 + i);
  return data;
}

// The static is built on the first call and shared by all benchmarks here. They call this before
// their timing loops, which keeps file reading and the building of the save out of the
// measurements.
const LaunchTexts& Texts() {
  static const LaunchTexts texts{ReadContent("Configs/AchievementCfg"), ReadContent("Configs/BagItemCombineCfg"),
                                 ReadContent("Configs/BagItemCfg"), ReadContent("Configs/LevelCfg"),
                                 ReadContent("Configs/TipCfg"), ReadContent("Configs/AnswerCfg"),
                                 ReadContent("Configs/ChannelDefualtCfg"), Zarn::UserDataToJson(FullProgress())};
  return texts;
}

// The Resets sit inside the timed loop, so clearing the tables counts towards the result along
// with filling them.
void BM_LaunchData(benchmark::State& state) {
  using namespace Zarn;
  const LaunchTexts& t = Texts();
  for (auto _ : state) {
    AchievementVoCfgMgr::SP().Reset();
    BagItemCombineVoCfgMgr::SP().Reset();
    BagItemVoCfgMgr::SP().Reset();
    LevelVoCfgMgr::SP().Reset();
    TipVoCfgMgr::SP().Reset();
    AnswerVoCfgMgr::SP().Reset();
    ChannelInfoVoCfgMgr::SP().Reset();
    bool ok = AchievementVoCfgMgr::SP().Init(ZRTableText::Of("Configs/AchievementCfg", t.Achievement));
    // The &= does not short-circuit, so each later Init still runs when an earlier one failed, and
    // one check at the end covers them all.
    ok &= BagItemCombineVoCfgMgr::SP().Init(ZRTableText::Of("Configs/BagItemCombineCfg", t.Combine));
    ok &= BagItemVoCfgMgr::SP().Init(ZRTableText::Of("Configs/BagItemCfg", t.BagItem));
    ok &= LevelVoCfgMgr::SP().Init(ZRTableText::Of("Configs/LevelCfg", t.Level));
    ok &= TipVoCfgMgr::SP().Init(ZRTableText::Of("Configs/TipCfg", t.Tip));
    ok &= AnswerVoCfgMgr::SP().Init(ZRTableText::Of("Configs/AnswerCfg", t.Answer));
    ok &= ChannelInfoVoCfgMgr::SP().Init(ZRTableText::Of("Configs/ChannelDefualtCfg", t.Channel));
    UserData progress;
    std::string error;
    ok &= UserDataFromJson(t.Save, progress, error);
    if (!ok) state.SkipWithError("a table or the save did not load");
    benchmark::DoNotOptimize(LevelVoCfgMgr::SP().LevelVoLists().data());
    benchmark::DoNotOptimize(progress.Levels.size());
  }
  // The same byte count is used in BM_JsonStructs, so the two throughputs compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.Bytes()));
}

// Builds the whole JSON document first and then converts it to T. Malformed text or a value of the
// wrong type throws, whereas UserDataFromJson reports failure through its return value.
template <typename T>
T ParseInto(const std::string& text) {
  return Json::parse(text.data(), text.data() + text.size()).get<T>();
}

// The results are locals of the loop body, so freeing them is timed as well as building them.
void BM_JsonStructs(benchmark::State& state) {
  const LaunchTexts& t = Texts();
  for (auto _ : state) {
    auto achievements = ParseInto<std::vector<peer::Achievement>>(t.Achievement);
    auto combines = ParseInto<std::vector<peer::Combine>>(t.Combine);
    auto items = ParseInto<std::vector<peer::BagItem>>(t.BagItem);
    auto levels = ParseInto<std::vector<peer::Level>>(t.Level);
    auto tips = ParseInto<std::vector<peer::Tip>>(t.Tip);
    auto answers = ParseInto<std::vector<peer::Answer>>(t.Answer);
    auto channels = ParseInto<std::vector<peer::Channel>>(t.Channel);
    auto progress = ParseInto<peer::Progress>(t.Save);
    benchmark::DoNotOptimize(achievements.data());
    benchmark::DoNotOptimize(combines.data());
    benchmark::DoNotOptimize(items.data());
    benchmark::DoNotOptimize(levels.data());
    benchmark::DoNotOptimize(tips.data());
    benchmark::DoNotOptimize(answers.data());
    benchmark::DoNotOptimize(channels.data());
    benchmark::DoNotOptimize(progress.Levels.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.Bytes()));
}

void BM_ProgressStore(benchmark::State& state) {
  // The process id in the name keeps benchmark processes running at the same time out of each
  // other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillon-launch-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Zarn::ZRSaveData store(folder.string());
  store.Init("com.quillon.puzzle");
  // The save is written once, outside the timing. An error set before the loop makes it run no
  // iterations, and control still reaches the removal of the folder.
  if (!store.WriteData("UserData.zarn", Texts().Save)) state.SkipWithError("the save could not be written");
  for (auto _ : state) {
    Zarn::UserData progress;
    std::string error;
    // The store hands the text to this callback, which parses it into the progress of the current
    // iteration and returns whether that worked.
    const Zarn::ZRLoadResult result = store.LoadData("UserData.zarn", [&](const std::string& text) {
      return Zarn::UserDataFromJson(text, progress, error);
    });
    if (!result.found()) state.SkipWithError("the save did not load");
    benchmark::DoNotOptimize(progress.Levels.size());
  }
  std::filesystem::remove_all(folder);
}

// The progress step alone, beside the peer's parse of the same save text.
void BM_ProgressParse(benchmark::State& state) {
  const std::string& save = Texts().Save;
  for (auto _ : state) {
    Zarn::UserData progress;
    std::string error;
    if (!Zarn::UserDataFromJson(save, progress, error)) state.SkipWithError("the save did not parse");
    benchmark::DoNotOptimize(progress.Levels.size());
  }
  // Counts the save text alone, so this rate belongs beside BM_ProgressStructs and not beside the
  // rates over all eight texts.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save.size()));
}

void BM_ProgressStructs(benchmark::State& state) {
  const std::string& save = Texts().Save;
  for (auto _ : state) {
    auto progress = ParseInto<peer::Progress>(save);
    benchmark::DoNotOptimize(progress.Levels.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save.size()));
}

// Benchmarks run and report in registration order by default, which puts each case directly above
// its peer.
BENCHMARK(BM_LaunchData);
BENCHMARK(BM_JsonStructs);
BENCHMARK(BM_ProgressParse);
BENCHMARK(BM_ProgressStructs);
BENCHMARK(BM_ProgressStore);

}  // namespace
