// One save of a full 35-level progress through ZRSaveData (encrypt, temporary file, sync,
// backup link, rename, folder sync) beside the bare temporary file + fsync + rename a user
// would write by hand for the same bytes, and beside that plus the folder fsync that makes
// the rename durable. Runs in a fresh folder below the system's temporary folder.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "data/ZRSaveData.h"

namespace {

const char* kKey = "com.quillon.puzzle";

// The JSON of a player who has reached all 35 levels.
std::string ProgressText() {
  nlohmann::ordered_json save;
  save["IsFirst"] = false;
  save["IsGuide"] = true;
  save["IsGuide2"] = true;
  save["SoundVolume"] = 60;
  save["IsSound"] = false;
  save["Levels"] = nlohmann::ordered_json::object();
  save["isReplay"] = nlohmann::ordered_json::object();
  for (int i = 1; i <= 35; ++i) {
    const std::string id = std::to_string(1000 + i);
    save["Levels"][id] = {{"ID", id}, {"Type", i < 35 ? 2 : 1}, {"IsTip", i % 2 == 0}, {"IsAnswer", i % 3 == 0}};
    save["isReplay"][id] = i % 4 == 0;
  }
  save["Achievements"] = nlohmann::ordered_json::array();
  for (int id = 118001; id <= 118012; ++id) save["Achievements"].push_back(id);
  return save.dump();
}

struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-save-bench-XXXXXX");
    path = mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

void BM_ZRSaveData_WriteData(benchmark::State& state) {
  Folder folder;
  Zarn::ZRSaveData store(folder.path);
  store.Init(kKey);
  const std::string text = ProgressText();
  for (auto _ : state) {
    if (!store.WriteData("UserData.zarn", text)) state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void WriteBare(const std::string& folder, const Zarn::ZRBytes& bytes, bool syncFolder) {
  const std::string temp = folder + "/UserData.zarn.tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::fsync(fd);
  ::close(fd);
  ::rename(temp.c_str(), (folder + "/UserData.zarn").c_str());
  if (syncFolder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
}

void BM_Bare_TempFsyncRename(benchmark::State& state) {
  Folder folder;
  const auto bytes = Zarn::ZREncrypt::Encrypt(ProgressText(), kKey);
  for (auto _ : state) WriteBare(folder.path, bytes, false);
}

void BM_Bare_TempFsyncRenameFolderFsync(benchmark::State& state) {
  Folder folder;
  const auto bytes = Zarn::ZREncrypt::Encrypt(ProgressText(), kKey);
  for (auto _ : state) WriteBare(folder.path, bytes, true);
}

}  // namespace

BENCHMARK(BM_ZRSaveData_WriteData)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_TempFsyncRename)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_TempFsyncRenameFolderFsync)->UseRealTime()->Unit(benchmark::kMicrosecond);
