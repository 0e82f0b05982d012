/*
 * Boots the game through the fixture, steps it by frames and checks which scene the launch opens.
 * The save in dataDir() decides: none, or an unreadable one, leads to Level0, and one left by an
 * earlier run leads to Welcome. BootGame returns an empty string on success and leaves LaunchScene
 * active; the scene change takes one more frame.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "data/QNUserDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "launch/Launch.h"

namespace {

using gametest::GameTest;
using Zarn::QNUserDataManager;

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

TEST_F(GameTest, FirstRunGoesToTheFirstLevelAndLaterRunsToTheWelcomeScreen) {
  // Made before the first boot, so the search at the end covers the lines of both launches.
  engine::LogCapture log;
  ASSERT_EQ(BootGame(), "");
  EXPECT_EQ(ActiveScene(), "LaunchScene");
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "UserData.zarn"));  // first run saves at once
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Level0");
  EXPECT_FALSE(QNUserDataManager::SP().IsFrist());
  Frames(1);  // the flag's save is written at the end of a frame

  Restart();
  ASSERT_EQ(BootGame(), "");
  // Asked before any frame of this run, so the answer comes from the file and not from play.
  EXPECT_FALSE(QNUserDataManager::SP().IsFrist());
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Welcome");

  // The launch went through its table and progress steps.
  EXPECT_FALSE(Zarn::LevelVoCfgMgr::SP().LevelVoLists().empty());
  EXPECT_FALSE(Zarn::ChannelInfoVoCfgMgr::SP().ItemTable().empty());
  EXPECT_TRUE(QNUserDataManager::SP().GetLevelData(Zarn::LevelVoCfgMgr::SP().LevelVoLists()[0]->ID));
  EXPECT_FALSE(engine::Input::multiTouchEnabled());

  // Keys are settings of the config assets, and no log line carries one.
  EXPECT_EQ(Zarn::Launch::Key(), "bvkt3");
  EXPECT_EQ(Zarn::ZRDirector::SP().EngineConfig().SaveDefaultKey(), "QimbaLortex");
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("bvkt3"), std::string::npos) << line;
    EXPECT_EQ(line.find("QimbaLortex"), std::string::npos) << line;
  }
}

TEST_F(GameTest, UnreadableSaveStartsAsAFirstRunAndKeepsTheFile) {
  // fopen creates the file but not its folder, and no boot has made the folder yet.
  std::filesystem::create_directories(dataDir());
  {
    std::FILE* f = std::fopen((dataDir() / "UserData.zarn").c_str(), "wb");
    std::fputs("this is not a save", f);
    std::fclose(f);
  }
  ASSERT_EQ(BootGame(), "");
  EXPECT_TRUE(QNUserDataManager::SP().IsFrist());
  int asideFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
    if (entry.path().filename().string().find("unreadable") != std::string::npos) ++asideFiles;
  // Exactly one: the bad file is set aside once, not lost or copied repeatedly.
  EXPECT_EQ(asideFiles, 1);
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Level0");
}

}  // namespace
