#pragma once
// Test fixture for the game's composition roots: every singleton the director, the launch and
// the progress touch is reset around each test, saves go to a fresh temporary data folder, and
// a headless backend drives whole frames.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "common/TestFolder.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirector.h"
#include "frame/ZRLaunchApp.h"
#include "game/config/QNConfig.h"
#include "launch/InstallGame.h"

namespace gametest {

inline std::string TestData(const std::string& relative) {
  return std::string(QUILLON_TEST_DATA) + "/game/" + relative;
}

class GameTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEverything();
    m_dataDir = testsupport::FreshDataFolder("game");
  }

  void TearDown() override {
    EndRun();
    ResetEverything();
    std::filesystem::remove_all(m_dataDir);
  }

  // Installs the game and boots the engine from a content root (the built content by
  // default). Answers Boot's result: "" or the failure.
  std::string BootGame(const std::string& contentRoot = QUILLON_CONTENT_DIR) {
    // As the runner does.
    Zarn::InstallGame();
    m_backend = std::make_unique<engine::HeadlessBackend>();
    engine::BeginPlatformRun(*m_backend);
    engine::BootOptions options;
    options.contentRoot = contentRoot;
    return engine::Engine::Boot(options);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(*m_backend);
  }

  // Ends this run as a process exit would, keeping the data folder: the next BootGame is
  // the game's next start.
  void Restart() {
    EndRun();
    ResetEverything();
    engine::Application::SetPersistentDataPathOverride(m_dataDir.string());
  }

  const std::filesystem::path& dataDir() const { return m_dataDir; }
  // The backend of the running game (after BootGame), for scripted input.
  engine::HeadlessBackend& backend() { return *m_backend; }

private:
  void EndRun() {
    if (m_backend) engine::EndPlatformRun(*m_backend);
    m_backend.reset();
  }

  static void ResetEverything() {
    testsupport::ResetProcessState();
  }

  std::filesystem::path m_dataDir;
  std::unique_ptr<engine::HeadlessBackend> m_backend;
};

}  // namespace gametest
