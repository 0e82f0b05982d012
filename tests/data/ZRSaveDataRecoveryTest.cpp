// Unreadable saves and killed writers: the store always ends in a readable state and never
// deletes what it could not read.
#include <chrono>
#include <random>

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "engine/core/Log.h"

using namespace storetest;
using Zarn::ZRBytes;
using Zarn::ZREncrypt;
using Zarn::ZRLoadSource;
using Zarn::ZRSaveData;

namespace {

// One broken save: what names the case in failure messages, bytes is the file's raw content.
struct Damage {
  std::string what;
  ZRBytes bytes;
};

const std::string kSmall = R"({"a":1})";  // 7 bytes: 12 bytes of ciphertext
const std::string kGood = R"({"IsFirst":false})";

// Seven hand-made cases plus one for each bit of the 12-byte ciphertext: 7 + 96 = 103. Some fail
// at decryption, others decrypt well and are stopped by the JSON check or a limit.
std::vector<Damage> DamagedSaves() {
  const ZRBytes good = ZREncrypt::Encrypt(kSmall, kKey);
  std::vector<Damage> cases = {
      {"empty", {}},
      {"cut to 4", ZRBytes(good.begin(), good.begin() + 4)},
      {"cut to 11", ZRBytes(good.begin(), good.end() - 1)},
      {"wrong key", ZREncrypt::Encrypt(kSmall, "com.other.game")},
      {"not JSON", ZREncrypt::Encrypt(std::string("plain words"), kKey)},
      {"too deep", ZREncrypt::Encrypt(std::string(5000, '[') + std::string(5000, ']'), kKey)},
      {"too large", ZREncrypt::Encrypt("[" + std::string(300000, ' ') + "]", kKey)},
  };
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    ZRBytes flipped = good;
    // Bit 13, for example, is byte 1 with mask 0x20.
    flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    cases.push_back({"bit " + std::to_string(bit) + " flipped", flipped});
  }
  return cases;
}

}  // namespace

class SaveRecoveryTest : public StoreFixture {
protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // 262144 bytes. The "too large" case has 300002 bytes of text, which encrypt to 300008 and so
    // exceed the limit.
    store.SetMaxFileSize(256 * 1024);
  }
  // Files returns a finished set of names, so removing files does not disturb a directory walk. An
  // empty folder also lets the next case's moved file get the suffix -1 again.
  void Clear() {
    for (const auto& name : Files()) std::filesystem::remove(PathOf(name));
  }
};

TEST_F(SaveRecoveryTest, UnreadableSaveIsMovedAsideAndTheGameStartsAfresh) {
  const std::string aside = std::string(kSave) + ".unreadable-1";
  for (const auto& damage : DamagedSaves()) {
    SCOPED_TRACE(damage.what);
    Clear();
    PutFile(kSave, damage.bytes);
    engine::LogCapture log;
    // The check passed in turns text that decrypts but is not JSON into an unreadable save.
    const auto loaded = store.LoadData(kSave, ZRSaveData::IsJsonText);
    EXPECT_EQ(loaded.source, ZRLoadSource::Reset);
    EXPECT_EQ(loaded.text, "");
    // Only the moved file remains, so the save's own name is free again.
    EXPECT_EQ(Files(), std::set<std::string>{aside});
    EXPECT_EQ(FileBytes(aside), damage.bytes) << "the damaged file is kept as it was";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(aside), std::string::npos);
    // The log names the file but must not give away the key.
    EXPECT_EQ(log.Lines()[0].find(kKey), std::string::npos);
    // The first-run save then goes where the damaged one was.
    ASSERT_TRUE(store.WriteData(kSave, kGood));
    EXPECT_EQ(store.LoadData(kSave, ZRSaveData::IsJsonText).source, ZRLoadSource::Primary);
  }
}

TEST_F(SaveRecoveryTest, GoodBackupReplacesAnUnreadableSave) {
  const std::string backup = ZRSaveData::BackupName(kSave);
  for (const auto& damage : DamagedSaves()) {
    SCOPED_TRACE(damage.what);
    Clear();
    PutFile(kSave, damage.bytes);
    PutFile(backup, ZREncrypt::Encrypt(kGood, kKey));
    const auto loaded = store.LoadData(kSave, ZRSaveData::IsJsonText);
    EXPECT_EQ(loaded.source, ZRLoadSource::Backup);
    EXPECT_EQ(loaded.text, kGood);
    EXPECT_EQ(FileBytes(std::string(kSave) + ".unreadable-1"), damage.bytes);
    // The backup's text is the save again, so a crash now loses nothing.
    EXPECT_EQ(FileBytes(kSave), ZREncrypt::Encrypt(kGood, kKey));
    // The backup stays in place after the recovery, so two good copies exist.
    EXPECT_EQ(FileBytes(backup), ZREncrypt::Encrypt(kGood, kKey));
  }
}

TEST_F(SaveRecoveryTest, BothUnreadableAreKeptUnderFreeNames) {
  PutFile(std::string(kSave) + ".unreadable-1", {1, 2, 3});  // from an earlier recovery
  PutFile(kSave, {4, 5, 6});
  PutFile(ZRSaveData::BackupName(kSave), {7, 8, 9});
  engine::LogCapture log;
  EXPECT_EQ(store.LoadData(kSave, ZRSaveData::IsJsonText).source, ZRLoadSource::Reset);
  // One line for each file moved aside.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(FileBytes(std::string(kSave) + ".unreadable-1"), (ZRBytes{1, 2, 3}));
  // -1 is taken, so the save gets -2 and the older file is not overwritten. The backup's names are
  // numbered separately and start at -1.
  EXPECT_EQ(FileBytes(std::string(kSave) + ".unreadable-2"), (ZRBytes{4, 5, 6}));
  EXPECT_EQ(FileBytes(ZRSaveData::BackupName(kSave) + ".unreadable-1"), (ZRBytes{7, 8, 9}));
  EXPECT_FALSE(store.isExists(kSave));
}

// A writer killed at random moments of its save loop always leaves a save that reads.
TEST_F(SaveRecoveryTest, KilledWriterAlwaysLeavesAReadableSave) {
  // SoundVolume carries the save's number and Pad changes the length with it, so text(seen) can
  // rebuild the exact content; a file mixed from two saves would not match.
  auto text = [](long i) {
    return R"({"IsFirst":false,"SoundVolume":)" + std::to_string(i) + R"(,"Pad":")" +
           std::string(static_cast<std::size_t>(i % 3000), 'x') + "\"}";
  };
  ASSERT_TRUE(store.WriteData(kSave, text(0)));
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  // Ends the loop on slow machines before 200 kills; the check after it still asks for at least
  // 50.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int kills = 0;
  long newest = 0;
  for (; kills < 200 && std::chrono::steady_clock::now() < deadline; ++kills) {
    // Numbering goes on from the last save seen, so a lower number later means an old save came
    // back.
    const long start = newest + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop and ends by SIGKILL alone, so it cannot run the parent's
      // remaining checks or remove the shared folder.
      for (long i = start;; ++i) store.WriteData(kSave, text(i));
    }
    // The kill may come before the child's first save is finished; then the previous one is read
    // again, which is why seen may equal newest.
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    // A new store starts without any state from the writer, as a restarted game would.
    ZRSaveData reader(dir);
    reader.Init(kKey);
    const auto loaded = reader.LoadData(kSave, ZRSaveData::IsJsonText);
    // Primary is demanded: falling back to the backup would already count as a failure here.
    ASSERT_EQ(loaded.source, ZRLoadSource::Primary) << "after kill " << kills;
    nlohmann::json save;
    ASSERT_TRUE(ZRSaveData::ParseJson(loaded.text, save));
    const long seen = save["SoundVolume"].get<long>();
    ASSERT_EQ(loaded.text, text(seen));
    ASSERT_GE(seen, newest) << "a save went back in time";
    newest = seen;
  }
  EXPECT_GE(kills, 50);
  RecordProperty("kills", kills);
  RecordProperty("saves", static_cast<int>(newest));
}
