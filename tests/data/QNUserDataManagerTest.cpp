/*
 * Drives the player-progress singleton against small level and achievement tables, the real store
 * in the test's data folder, and an executor ticked by the fixture's own schedule. Start picks the
 * unlock mode and runs Init, which loads a save or makes fresh progress; later changes ask the
 * executor for a save, and EndOfFrame lets it write. A test that reads the file back after a
 * change therefore has to end the frame first. The singletons keep pointers to objects owned by
 * the fixture or by a test body, so these are unset before the objects die. The last test covers
 * the JSON form of the progress without the fixture.
 */
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/ZRAudioManager.h"
#include "common/GameFixture.h"
#include "data/QNUserDataManager.h"
#include "data/ZRSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRExecuteMgr.h"
#include "frame/ZRSchedule.h"

namespace {

using Zarn::QNLevelAddType;
using Zarn::QNUserDataManager;
using Zarn::UserLevelData;

// Levels in file order a, b, c, d; by Order b, c, a, d. Chained b -> c -> a; d stands alone.
constexpr const char* kLevels = R"([
  {"ID": "a", "Path": "LevelA", "Order": 2, "NextID": ""},
  {"ID": "b", "Path": "LevelB", "Order": 0, "NextID": "c"},
  {"ID": "c", "Path": "LevelC", "Order": 1, "NextID": "a"},
  {"ID": "d", "Path": "LevelD", "Order": 3, "NextID": ""}
])";
// Start holds 1, 2 and 4, so a sum of stars tells exactly which rows were counted: 5 can only be
// the first and the third.
constexpr const char* kAchievements = R"([
  {"ID": 118001, "Level": "1", "Path": "p1", "Start": 1},
  {"ID": 118002, "Level": "2", "Path": "p2", "Start": 2},
  {"ID": 118003, "Level": "3", "Path": "p3", "Start": 4}
])";

// The real file system, with writes of the save refused while `full` is set.
class FullDiskOps final : public Zarn::IZRFileOps {
public:
  // Refuses opening in Replace mode and nothing else, so the old save can still be read while the
  // disk is "full".
  bool full = false;
  bool unreadableFolder = false;  // looking for a file fails with EIO
  // Counts calls, not successes. A finished save shows up as one rename, which makes this the
  // tests' measure of how many saves were written.
  int renames = 0;
  Zarn::IZRFileOps& real = Zarn::ZRDefaultFileOps();

  int Open(const std::string& p, Zarn::ZROpenMode m, int& fd) override {
    // Errors travel as the returned errno value, and the comma sets fd to -1 on the way out, so
    // the caller never sees a descriptor that was not opened.
    if (full && m == Zarn::ZROpenMode::Replace) return fd = -1, ENOSPC;
    return real.Open(p, m, fd);
  }
  int Write(int fd, std::span<const std::uint8_t> d, std::size_t& w) override { return real.Write(fd, d, w); }
  int Read(int fd, std::span<std::uint8_t> b, std::size_t& g) override { return real.Read(fd, b, g); }
  int Size(int fd, std::uint64_t& s) override { return real.Size(fd, s); }
  int Sync(int fd) override { return real.Sync(fd); }
  int Close(int fd) override { return real.Close(fd); }
  int Rename(const std::string& a, const std::string& b) override {
    ++renames;
    return real.Rename(a, b);
  }
  int Link(const std::string& a, const std::string& b) override { return real.Link(a, b); }
  int Remove(const std::string& p) override { return real.Remove(p); }
  int Exists(const std::string& p, bool& x) override {
    // Leaves x alone: "could not look" is a different answer from "is not there", and the manager
    // must not take it for a first run.
    if (unreadableFolder) return EIO;
    return real.Exists(p, x);
  }
  int MakeDirs(const std::string& p) override { return real.MakeDirs(p); }
};

class ProgressTest : public gametest::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Resources::SetContentRoot(QUILLON_CONTENT_DIR);  // the shipped QNConfig
    Zarn::ZRSchedule::SetSP(&m_schedule);
    // The executor gets the fixture's schedule, so requested saves wait until a test calls
    // EndOfFrame. The tag count has to cover SaveUserData.
    Zarn::ZRExecuteMgr::SP().Init(Zarn::QNExecuteTag::TagMaxNum, m_schedule);
    Zarn::LevelVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/LevelCfg", kLevels));
    Zarn::AchievementVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/AchievementCfg", kAchievements));
  }
  void TearDown() override {
    // A test's FullDiskOps is a local that is already destroyed here, so the store must let go of
    // it before anything touches a file again.
    Zarn::ZRSaveData::SP().SetFileOps(nullptr);
    // m_schedule dies with the fixture, so the global pointer to it is cleared first.
    Zarn::ZRSchedule::SetSP(nullptr);
    GameTest::TearDown();
  }

  // Init reads the mode and the number of open levels, so both are set before it. A second call in
  // the same test plays a restart: progress is taken again from whatever the store finds.
  // openLevels matters in FixedNum mode.
  QNUserDataManager& Start(QNLevelAddType mode, int openLevels = 3) {
    Zarn::QNConfig::SP().m_Type = mode;
    Zarn::QNConfig::SP().m_OpenLevelNum = openLevels;
    QNUserDataManager::SP().Init();
    return QNUserDataManager::SP();
  }
  // Runs the schedule for one frame of 1/60 s, in which the executor carries out the requested
  // tags; a save asked for by a change reaches the disk here.
  void EndOfFrame() { m_schedule.Update(1.f / 60.f); }
  bool SaveRequested() const { return Zarn::ZRExecuteMgr::SP().IsRequested(Zarn::QNExecuteTag::SaveUserData); }
  // Reads through the store and the parser instead of the manager's memory, so it shows what a
  // restarted game would get. A failed check does not stop the test, because fatal assertions need
  // a void function; the caller then compares whatever was parsed.
  Zarn::UserData ReadBack() {
    Zarn::UserData data;
    std::string error;
    const Zarn::ZRLoadResult r = Zarn::ZRSaveData::SP().LoadData("UserData.zarn");
    EXPECT_TRUE(r.found());
    EXPECT_TRUE(Zarn::UserDataFromJson(r.text, data, error)) << error;
    return data;
  }
  // Follows the order of the Levels container, which is by ID. Expected lists therefore read a, b,
  // c even when the levels opened as b, c, a.
  static std::vector<std::string> Unlocked() {
    std::vector<std::string> ids;
    for (const auto& [id, level] : QNUserDataManager::SP().Data().Levels) ids.push_back(id);
    return ids;
  }

  Zarn::ZRSchedule m_schedule;
};

using Ids = std::vector<std::string>;

TEST_F(ProgressTest, TheProcessResetForgetsTheProgressAndTheExecutor) {
  Start(QNLevelAddType::NextLevel);
  // This check and the next prove there is something to forget; without them the empty results
  // after the reset would say nothing.
  ASSERT_FALSE(Unlocked().empty());
  ASSERT_TRUE(m_schedule.HasTarget(&Zarn::ZRExecuteMgr::SP()));
  testsupport::ResetProcessState();
  EXPECT_TRUE(Unlocked().empty());
  EXPECT_TRUE(QNUserDataManager::SP().DataName().empty());
  EXPECT_EQ(Zarn::ZRExecuteMgr::SP().total(), 0);
  EndOfFrame();  // the scheduler drops the executor's entry in its pass
  EXPECT_FALSE(m_schedule.HasTarget(&Zarn::ZRExecuteMgr::SP()));
}

TEST_F(ProgressTest, FirstRunUnlocksByOrderAndSavesAtOnce) {
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  // Order decides, not the place in the table: b has Order 0 although a is the first row.
  EXPECT_EQ(Unlocked(), Ids{"b"});
  EXPECT_TRUE(p.IsFrist());
  EXPECT_EQ(p.SoundVolume(), 60);
  EXPECT_FALSE(p.IsSound());
  EXPECT_TRUE(p.LevelLockAnimates().empty());
  // No EndOfFrame has run yet, so this file was written by Init itself and not by the executor.
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "UserData.zarn"));
  EXPECT_EQ(ReadBack(), p.Data());

  // With the save gone it is a first run again, now in FixedNum mode.
  std::filesystem::remove(dataDir() / "UserData.zarn");
  // The backup goes too, so that nothing is left to load from; removing a file that is not there
  // is no error.
  std::filesystem::remove(dataDir() / "UserData.zarn.bak");
  Start(QNLevelAddType::FixedNum, 3);
  EXPECT_EQ(Unlocked(), (Ids{"a", "b", "c"}));  // the first three by Order
}

TEST_F(ProgressTest, NextLevelModeUnlocksTheChainOneWinAtATime) {
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  // Flushes whatever start-up may have requested, so SaveRequested below speaks for the change
  // under test.
  EndOfFrame();
  p.ChangeLevelDataType("b");
  EXPECT_EQ(p.GetLevelData("b")->Type, UserLevelData::kPassed);
  EXPECT_EQ(Unlocked(), (Ids{"b", "c"}));
  // The list holds opened levels whose unlock animation is still due; winning b opened c and so
  // queued c.
  EXPECT_EQ(p.LevelLockAnimates(), Ids{"c"});
  EXPECT_EQ(p.CurLevelWinAnimate(), "b");
  EXPECT_TRUE(SaveRequested());
  EndOfFrame();

  p.ChangeLevelDataType("b");  // a replayed, passed level unlocks nothing
  EXPECT_FALSE(SaveRequested());
  EXPECT_EQ(Unlocked(), (Ids{"b", "c"}));
  p.ChangeLevelDataType("d");  // locked
  EXPECT_FALSE(SaveRequested());

  p.ChangeLevelDataType("c");
  EXPECT_EQ(p.LevelLockAnimates(), Ids{"a"});  // c's own animation is done once it is won
  p.ChangeLevelDataType("a");                  // the last level: passed, nothing follows
  EXPECT_EQ(p.GetLevelData("a")->Type, UserLevelData::kPassed);
  // d stays locked although its Order comes next, because in this mode NextID alone leads onwards
  // and no level names d.
  EXPECT_EQ(Unlocked(), (Ids{"a", "b", "c"}));
  EXPECT_TRUE(p.LevelLockAnimates().empty());
  EndOfFrame();
  EXPECT_EQ(ReadBack(), p.Data());
}

// By Order the levels are b, c, a, d. Two are open at first; the win of c opens a, the first one
// missing, and the win of b opens d. It does not matter which open level is won. The win of a
// finds nothing missing and just takes a off the animation list, leaving d.
TEST_F(ProgressTest, FixedNumModeUnlocksTheFirstMissingLevelUntilAllAreOpen) {
  QNUserDataManager& p = Start(QNLevelAddType::FixedNum, 2);
  EXPECT_EQ(Unlocked(), (Ids{"b", "c"}));
  p.ChangeLevelDataType("c");
  EXPECT_EQ(Unlocked(), (Ids{"a", "b", "c"}));
  EXPECT_EQ(p.LevelLockAnimates(), Ids{"a"});
  p.ChangeLevelDataType("b");
  EXPECT_EQ(Unlocked(), (Ids{"a", "b", "c", "d"}));
  EXPECT_EQ(p.LevelLockAnimates(), (Ids{"a", "d"}));
  p.ChangeLevelDataType("a");  // everything is open already
  EXPECT_EQ(Unlocked().size(), 4u);
  EXPECT_EQ(p.LevelLockAnimates(), Ids{"d"});
  EXPECT_EQ(p.GetLevelData("a")->Type, UserLevelData::kPassed);
}

TEST_F(ProgressTest, FlagsFollowTheirOneWayRules) {
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  EndOfFrame();
  p.SoundVolume(0);
  // IsSound works as a mute switch: volume 0 turns it on and 40 turns it off again.
  EXPECT_TRUE(p.IsSound());
  p.SoundVolume(40);
  EXPECT_FALSE(p.IsSound());
  EXPECT_FALSE(SaveRequested());  // callers of the volume ask for the save themselves

  p.IsFrist(false);
  EXPECT_TRUE(SaveRequested());
  EndOfFrame();
  // The first-run flag can be cleared but not set again, and the refused call requests no save.
  // IsGuide below goes the other way: once true, it stays true.
  p.IsFrist(true);
  EXPECT_FALSE(p.IsFrist());
  EXPECT_FALSE(SaveRequested());

  p.IsGuide(true);
  p.IsGuide(false);
  EXPECT_TRUE(p.IsGuide());

  // The result is an optional copy, so writing to it must not reach the stored progress. A locked
  // level such as c gives an empty one.
  auto copy = p.GetLevelData("b");
  ASSERT_TRUE(copy);
  copy->IsTip = true;
  EXPECT_FALSE(p.GetLevelData("b")->IsTip);
  EXPECT_FALSE(p.GetLevelData("c"));
  EXPECT_FALSE(p.isReplay("b"));
}

TEST_F(ProgressTest, ChangesOfOneFrameAreWrittenOnce) {
  FullDiskOps ops;
  Zarn::ZRSaveData::SP().SetFileOps(&ops);
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  // Start has already saved the fresh progress, so counting begins after it.
  ops.renames = 0;
  p.ChangeLevelDataTip("b");
  p.ChangeLevelDataAnswer("c");  // locked: nothing
  p.SetAchievement(118002);
  p.setIsReplay("b", true);
  EXPECT_EQ(ops.renames, 0);
  // Three of the four calls changed something, yet they share one request and lead to one rename.
  // The next frame finds no request and writes nothing.
  EndOfFrame();
  EXPECT_EQ(ops.renames, 1);
  EndOfFrame();
  EXPECT_EQ(ops.renames, 1);
  const Zarn::UserData saved = ReadBack();
  EXPECT_TRUE(saved.Levels.at("b").IsTip);
  EXPECT_EQ(saved.Achievements, std::vector<int>{118002});
  EXPECT_TRUE(saved.isReplay.at("b"));
  EXPECT_FALSE(saved.Levels.contains("c"));
}

TEST_F(ProgressTest, FailedSaveKeepsProgressAndIsRetriedOnTheNextChange) {
  FullDiskOps ops;
  // Installed before Start, so that loading and the first save already go through these
  // operations.
  Zarn::ZRSaveData::SP().SetFileOps(&ops);
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  engine::LogCapture log;
  ops.full = true;
  p.ChangeLevelDataType("b");
  EndOfFrame();
  EXPECT_TRUE(log.Contains("progress not saved"));
  EXPECT_EQ(p.GetLevelData("b")->Type, UserLevelData::kPassed);
  // The refusal hits the open in Replace mode, before anything is renamed, so the file still holds
  // the progress from before the win.
  EXPECT_FALSE(ReadBack().Levels.contains("c"));  // the old save is untouched

  ops.full = false;
  // A failed save is not repeated by itself; it takes a new change to request one. The whole
  // progress is written then, so the earlier win of b is saved along with this flag.
  p.setIsReplay("c", true);
  EndOfFrame();
  EXPECT_EQ(ReadBack(), p.Data());
}

TEST_F(ProgressTest, SaveThatCannotBeLookedAtIsNeverOverwritten) {
  FullDiskOps ops;
  Zarn::ZRSaveData::SP().SetFileOps(&ops);
  Start(QNLevelAddType::NextLevel);
  // Makes the saved progress differ from fresh progress. Otherwise an overwrite with fresh data
  // could go unnoticed in the last comparison.
  QNUserDataManager::SP().IsFrist(false);
  EndOfFrame();
  const Zarn::UserData good = ReadBack();

  ops.unreadableFolder = true;
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  // Init could not tell whether a save exists, so it turns saving off for the run; the win below
  // changes memory and leaves the file alone.
  EXPECT_FALSE(p.SavesEnabled());
  EXPECT_TRUE(p.IsFrist());  // this run plays from fresh progress, in memory
  p.ChangeLevelDataType("b");
  EndOfFrame();
  // Lifted before reading back, as the load looks for the file through the same operations.
  ops.unreadableFolder = false;
  EXPECT_EQ(ReadBack(), good);
}

TEST_F(ProgressTest, SavedSoundSwitchSetsTheAudioVolumes) {
  Zarn::ZRAudioManager audio(engine::GameObject::Create("AudioRoot"));
  Zarn::ZRAudioManager::SetSP(&audio);
  Zarn::UserData saved;
  saved.IsFirst = false;
  saved.SoundVolume = 80;
  saved.IsSound = true;
  // The save has to exist before Start, so the store gets its folder and key here by hand. They
  // must be the ones the manager uses, or it would not find or decrypt the file.
  Zarn::ZRSaveData::SP().SetFolder(dataDir().string());
  Zarn::ZRSaveData::SP().Init(engine::Application::identifier());
  ASSERT_TRUE(Zarn::ZRSaveData::SP().WriteData("UserData.zarn", Zarn::UserDataToJson(saved)));

  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  EXPECT_FALSE(p.IsFrist());
  // With the switch on, both channels go to 0 while the stored volume stays at 80, ready for when
  // the sound comes back.
  EXPECT_EQ(audio.MusicVolume(), 0);
  EXPECT_EQ(audio.SoundVolume(), 0);
  EXPECT_EQ(p.SoundVolume(), 80);
  // audio is a local of this test, so the global pointer must not outlive it.
  Zarn::ZRAudioManager::SetSP(nullptr);
}

TEST_F(ProgressTest, FreshProgressSetsTheDefaultVolumes) {
  Zarn::ZRAudioManager audio(engine::GameObject::Create("AudioRoot"));
  Zarn::ZRAudioManager::SetSP(&audio);
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  EXPECT_TRUE(p.IsFrist());
  // Compares with a default-built UserData, so the test follows if the default volume changes.
  EXPECT_EQ(audio.MusicVolume(), Zarn::UserData{}.SoundVolume);
  EXPECT_EQ(audio.SoundVolume(), Zarn::UserData{}.SoundVolume);
  Zarn::ZRAudioManager::SetSP(nullptr);
}

TEST_F(ProgressTest, StarsCountOnlyAchievementsWithARow) {
  QNUserDataManager& p = Start(QNLevelAddType::NextLevel);
  for (int id : {118001, 999999, 118003, 117000, 118004}) p.SetAchievement(id);
  // 118001 brings 1 star and 118003 brings 4. The other three IDs have no row in the table and add
  // nothing, though they are stored as achieved.
  EXPECT_EQ(p.getStarNum(), 1 + 4);
  EXPECT_TRUE(p.IsAchievement(999999));
  EXPECT_FALSE(p.IsAchievement(118002));
}

TEST(UserDataJsonTest, WritesMembersInOrderAndRefusesWrongTypes) {
  Zarn::UserData data;
  data.Levels["7"] = UserLevelData{"7", 2, true, false};
  data.Achievements = {118001};
  data.isReplay["7"] = true;
  EXPECT_EQ(Zarn::UserDataToJson(data),
            R"({"IsFirst":true,"IsGuide":false,"IsGuide2":false,"SoundVolume":60,"IsSound":false,)"
            R"("Levels":{"7":{"ID":"7","Type":2,"IsTip":true,"IsAnswer":false}},"Achievements":[118001],)"
            R"("isReplay":{"7":true}})");

  Zarn::UserData back;
  std::string error;
  ASSERT_TRUE(Zarn::UserDataFromJson(Zarn::UserDataToJson(data), back, error)) << error;
  EXPECT_EQ(back, data);

  // Pairs a text that must be refused with the JSON path its error message has to contain, so a
  // bad save can be traced to the member. 1.5 is a number but no integer, and 4294967296 is 2^32,
  // one past the unsigned 32-bit range.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"SoundVolume": "60"})", "/SoundVolume"},
      {R"({"Levels": {"7": {"Type": 1.5}}})", "/Levels/7/Type"},
      {R"({"Achievements": [118001, "x"]})", "/Achievements/1"},
      {R"({"isReplay": {"7": 1}})", "/isReplay/7"},
      {R"({"IsSound": {"x": 1}})", "/IsSound"},
      {R"({"Levels": {"7": {"IsTip": [true]}}})", "/Levels/7/IsTip"},
      {R"({"Levels": {"7": 2}})", "/Levels/7"},
      {R"({"Achievements": [[118001]]})", "/Achievements/0"},
      {R"({"SoundVolume": 4294967296})", "/SoundVolume"},
      {R"([1, 2])", "/"},
      {R"({"IsFirst": false} {})", ""},
      {"", ""},
  };
  for (const auto& [text, path] : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Zarn::UserDataFromJson(text, back, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  // Very deep nesting must come back as a refusal, not as a crash. The second text hides it under
  // an unknown member, which would otherwise be passed over.
  EXPECT_FALSE(Zarn::UserDataFromJson(std::string(100000, '[') + std::string(100000, ']'), back, error));
  EXPECT_FALSE(Zarn::UserDataFromJson(R"({"Extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
                                      back, error));

  // Absent members keep their defaults; unknown ones, however nested, are passed over.
  ASSERT_TRUE(Zarn::UserDataFromJson(
      R"({"Extra": {"a": [1, {"b": null}]}, "Levels": {"3": {"Note": [1], "Type": 2}}, "IsGuide": true})",
      back, error))
      << error;
  EXPECT_TRUE(back.IsFirst);
  EXPECT_TRUE(back.IsGuide);
  // The text gives this level no ID, so it takes the key "3" it is stored under; the unknown Note
  // is ignored.
  EXPECT_EQ(back.Levels.at("3"), (UserLevelData{"3", 2, false, false}));
}

}  // namespace
