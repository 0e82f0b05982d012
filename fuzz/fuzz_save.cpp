// The player's progress loaded through the real encrypted store, on a file system in memory.
// Input: a mode byte, then the save file's bytes (even mode) or the plain text of a save
// encrypted with the game's key (odd mode, which gets past the cipher to the JSON reader).
// Whatever the file holds, loading never crashes and never loses it: either it is read, or
// its bytes are kept under another name. What loads saves back and reads back unchanged.
#include <string>

#include "FuzzCheck.h"
#include "MemoryFileOps.h"
#include "data/QNUserDataManager.h"
#include "data/UserData.h"
#include "data/ZREncrypt.h"
#include "data/ZRSaveData.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"

namespace {
constexpr const char* kFolder = "/fuzz-data";
constexpr const char* kKey = "com.quillon.puzzle";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  engine::Resources::SetContentRoot(QUILLON_SOURCE_CONTENT_DIR);
  engine::Application::SetIdentifier(kKey);
  engine::Application::SetPersistentDataPathOverride(kFolder);
  Zarn::LevelVoCfgMgr::SP().InitFromResource("Configs/LevelCfg");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Zarn::ZREncrypt::Bytes body(data + 1, size - 1);
  const Zarn::ZRBytes file = (data[0] & 1) ? Zarn::ZREncrypt::Encrypt(body, std::string_view(kKey))
                                           : Zarn::ZRBytes(body.begin(), body.end());
  fuzz::MemoryFileOps ops;
  ops.files[std::string(kFolder) + "/UserData.zarn"] = file;
  Zarn::ZRSaveData::SP().SetFileOps(&ops);

  Zarn::QNUserDataManager& progress = Zarn::QNUserDataManager::SP();
  progress.Init();
  bool kept = false;
  for (const auto& [path, bytes] : ops.files) kept = kept || bytes == file;
  fuzz::Check(kept, "the save's bytes are neither read nor kept");

  // What was loaded is a record the save format holds exactly.
  const Zarn::UserData loaded = progress.Data();
  Zarn::UserData again;
  std::string error;
  fuzz::Check(Zarn::UserDataFromJson(Zarn::UserDataToJson(loaded), again, error), "a loaded record does not read back");
  fuzz::Check(again == loaded, "a loaded record reads back different");
  progress.exeSaveUserData();
  progress.Init();
  fuzz::Check(progress.Data() == loaded, "the record saved and loaded again differs");

  Zarn::ZRSaveData::SP().SetFileOps(nullptr);
  return 0;
}
