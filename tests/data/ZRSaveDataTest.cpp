/*
 * Tests a save store that keeps each named string as one encrypted file, with the previous save
 * beside it as a backup. The store tests write through the fixture's store, then compare the text
 * it reads back with the bytes and file names on disk. For failures, a FaultyFileOps is put under
 * the store: one save records the calls it makes, and later saves fail a chosen one of them. A
 * store needs its key from Init before it can read or write. The last test uses no store and
 * covers the static JSON helpers.
 */
#include "data/ZRSaveData.h"

#include <nlohmann/json.hpp>

#include "FaultyFileOps.h"
#include "StoreFixture.h"
#include "engine/core/Log.h"

using namespace storetest;
using Zarn::ZRBytes;
using Zarn::ZREncrypt;
using Zarn::ZRLoadSource;
using Zarn::ZRSaveData;

namespace {
// The texts differ in length as well as content, 51 bytes against 52, yet both encrypt to 56
// bytes.
const std::string kOld = R"({"IsFirst":true,"Levels":{"1":{"ID":"1","Type":1}}})";
const std::string kNew = R"({"IsFirst":false,"Levels":{"1":{"ID":"1","Type":2}}})";
}  // namespace

class SaveDataTest : public StoreFixture {};

TEST_F(SaveDataTest, FileIsTheBareCiphertextAndReadsBack) {
  EXPECT_EQ(store.ReadData(kSave), "");
  EXPECT_FALSE(store.isExists(kSave));
  EXPECT_TRUE(Files().empty()) << "reading a missing save creates nothing";

  ASSERT_TRUE(store.WriteData(kSave, kOld));
  EXPECT_TRUE(store.isExists(kSave));
  EXPECT_EQ(FileBytes(kSave), ZREncrypt::Encrypt(kOld, kKey));
  // The ciphertext is the text rounded up to whole 4-byte words plus one more word: 51 bytes give
  // (51 + 3) / 4 = 13 words, then 4 * (13 + 1) = 56 bytes.
  EXPECT_EQ(FileBytes(kSave).size(), 4 * ((kOld.size() + 3) / 4 + 1));
  EXPECT_EQ(store.ReadData(kSave), kOld);

  // The second save keeps the first as the backup and leaves no temporary file.
  ASSERT_TRUE(store.WriteData(kSave, kNew));
  EXPECT_EQ(store.ReadData(kSave), kNew);
  EXPECT_EQ(FileBytes(ZRSaveData::BackupName(kSave)), ZREncrypt::Encrypt(kOld, kKey));
  EXPECT_EQ(Files(), (std::set<std::string>{kSave, ZRSaveData::BackupName(kSave)}));

  // A missing persistent-data folder is created by the first save.
  ZRSaveData nested(dir + "/a/b");
  nested.Init(kKey);
  ASSERT_TRUE(nested.WriteData(kSave, kOld));
  EXPECT_EQ(nested.ReadData(kSave), kOld);

  // An empty string is an empty file; it reads back as such.
  ASSERT_TRUE(store.WriteData("empty", ""));
  EXPECT_TRUE(FileBytes("empty").empty());
  // ReadData also returns an empty string for a missing save, so the source is what shows that a
  // file was really read.
  const auto empty = store.LoadData("empty");
  EXPECT_EQ(empty.source, ZRLoadSource::Primary);
  EXPECT_EQ(empty.text, "");
}

// The store holds any named string, JSON or not; only the progress manager checks for JSON.
TEST_F(SaveDataTest, AnyTextReadsBackAndStaysInPlace) {
  // The last text contains the byte 0xff, which never occurs in UTF-8, so text has to pass through
  // as plain bytes.
  for (const std::string text : {"hello, world", "", "{not json", "caf\xc3\xa9 \xff"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(store.WriteData("note", text));
    EXPECT_EQ(store.ReadData("note"), text);
    EXPECT_EQ(store.ReadData("note"), text) << "a second read finds the file where it was";
    for (const auto& name : Files()) EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
  }
}

TEST_F(SaveDataTest, WithoutKeyNothingIsReadOrWritten) {
  ASSERT_TRUE(store.WriteData(kSave, kOld));
  ZRSaveData keyless(dir);
  engine::LogCapture log;
  EXPECT_FALSE(keyless.WriteData(kSave, kNew));
  EXPECT_EQ(keyless.LoadData(kSave).source, ZRLoadSource::Failed);
  EXPECT_EQ(FileBytes(kSave), ZREncrypt::Encrypt(kOld, kKey));
  EXPECT_EQ(Files(), std::set<std::string>{kSave}) << "a keyless read must not move the save aside";

  // Init without a key takes the configured default.
  ZRSaveData::SetDefaultKey(kKey);
  keyless.Init();
  EXPECT_EQ(keyless.ReadData(kSave), kOld);
  // The default key belongs to the class and not to one store, so left in place it would outlast
  // this test.
  ZRSaveData::SetDefaultKey("");
}

TEST_F(SaveDataTest, FailureAtAnyStepLeavesAReadableSaveAndTheNextSaveWorks) {
  ASSERT_TRUE(store.WriteData(kSave, kOld));
  const ZRBytes oldBytes = FileBytes(kSave);
  const ZRBytes newBytes = ZREncrypt::Encrypt(kNew, kKey);

  // Learn the sequence of calls one save makes, then fail each of them in turn.
  FaultyFileOps probe;
  probe.maxWrite = 16;  // several writes, so that a failure in the middle of them is covered
  store.SetFileOps(&probe);
  ASSERT_TRUE(store.WriteData(kSave, kNew));
  const std::vector<std::string> steps = probe.calls;
  // Durability needs this order; a missing sync would not show in any kill test.
  std::vector<std::string> order;
  // Reduces the record to the steps whose order matters: housekeeping calls are dropped and a run
  // of writes counts as one. Sync and close stay twice, first for the temporary file and then for
  // the folder.
  for (const auto& step : steps) {
    if (step == "exists" || step == "remove" || step == "mkdirs") continue;
    if (step == "write" && !order.empty() && order.back() == "write") continue;
    order.push_back(step);
  }
  // The data is synced before the rename so that the save's name never points at unwritten
  // content. The link comes before it too, because the rename takes the old file's name away. The
  // folder sync then makes the rename itself last.
  EXPECT_EQ(order, (std::vector<std::string>{"open temp", "write", "sync", "close", "link",
                                             "rename", "open folder", "sync", "close"}));
  EXPECT_GT(std::count(steps.begin(), steps.end(), "write"), 2) << "short writes are resumed";
  const auto renameAt = std::find(steps.begin(), steps.end(), "rename") - steps.begin();
  ASSERT_LT(renameAt, static_cast<long>(steps.size()));

  for (int error : {ENOSPC, EIO}) {
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
      SCOPED_TRACE(testing::Message() << "fail " << steps[i] << " (call " << i << ") with " << error);
      // Each round starts again from the old save with no backup, because the successful save that
      // ends a round leaves both files changed.
      std::filesystem::remove(PathOf(ZRSaveData::BackupName(kSave)));
      PutFile(kSave, oldBytes);
      FaultyFileOps ops;
      ops.maxWrite = 16;
      ops.failAt = i;
      ops.failWith = error;
      store.SetFileOps(&ops);
      engine::LogCapture log;
      EXPECT_FALSE(store.WriteData(kSave, kNew));
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_FALSE(log.Contains(kKey));
      EXPECT_FALSE(std::filesystem::exists(PathOf(std::string(kSave) + ".tmp")));
      // A failed rename leaves the old file in place, hence <=. After the rename the new save is
      // already visible, but WriteData still returns false because the folder was not synced.
      if (i <= renameAt) {
        EXPECT_EQ(FileBytes(kSave), oldBytes);
      } else {
        EXPECT_EQ(FileBytes(kSave), newBytes);
      }
      // The store keeps working: the next request saves.
      store.SetFileOps(nullptr);
      ASSERT_TRUE(store.WriteData(kSave, kNew));
      EXPECT_EQ(store.ReadData(kSave), kNew);
    }
  }
}

TEST_F(SaveDataTest, BackupIsSkippedWhereHardLinksAreUnsupported) {
  ASSERT_TRUE(store.WriteData(kSave, kOld));
  FaultyFileOps ops;
  ops.failWith = EPERM;
  store.SetFileOps(&ops);
  ASSERT_TRUE(store.WriteData(kSave, kOld));
  // The save above only records the calls, to find the position of the link. The list is then
  // emptied so that positions count from 0 again. EPERM here skips the backup, whereas ENOSPC or
  // EIO at the same step fails the save.
  ops.failAt = static_cast<int>(std::find(ops.calls.begin(), ops.calls.end(), "link") - ops.calls.begin());
  ops.calls.clear();
  EXPECT_TRUE(store.WriteData(kSave, kNew));
  EXPECT_EQ(store.ReadData(kSave), kNew);
}

TEST(SaveDataJson, NestingIsCappedWithoutRecursion) {
  // The brackets balance, so depth is the only reason to refuse this text.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(ZRSaveData::IsJsonText(deep));
  nlohmann::json out;
  EXPECT_FALSE(ZRSaveData::ParseJson(deep, out));
  const std::string atCap = std::string(ZRSaveData::kMaxJsonDepth, '[') +
                            std::string(ZRSaveData::kMaxJsonDepth, ']');
  EXPECT_TRUE(ZRSaveData::IsJsonText(atCap));
  EXPECT_FALSE(ZRSaveData::IsJsonText("[" + atCap + "]"));
  ASSERT_TRUE(ZRSaveData::ParseJson(kNew, out));
  EXPECT_EQ(out["Levels"]["1"]["Type"], 2);
  EXPECT_FALSE(ZRSaveData::IsJsonText("{\"a\":1"));
  EXPECT_FALSE(ZRSaveData::IsJsonText(""));
}
