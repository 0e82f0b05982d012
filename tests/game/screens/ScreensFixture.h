#pragma once
// Fixture of the menu-screen tests: the real game on the built content, headless (a
// 1080 x 1920 touch phone), from a fresh data folder. The level manager's command is replaced
// by one that only records which level was started, so no level scene has to load.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/InputScript.h"
#include "common/ProcessReset.h"
#include "common/TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "launch/InstallGame.h"

namespace screenstest {

// Remembers the id of every level the level manager was asked to start.
class RecordingCommand : public Zarn::LevelBaseCommand {
public:
  explicit RecordingCommand(std::vector<std::string>& started) : m_started(started) {}
  void CreateLevel() override {
    const Zarn::LevelVo* level = Zarn::LevelManager::SP().CurLevelVo();
    m_started.push_back(level ? level->ID : "<none>");
  }

private:
  std::vector<std::string>& m_started;
};

inline std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

class ScreensTest : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    m_dataDir = testsupport::FreshDataFolder("screens");
  }

  void TearDown() override {
    if (m_backend) engine::EndPlatformRun(*m_backend);
    m_backend.reset();
    testsupport::ResetProcessState();
    std::filesystem::remove_all(m_dataDir);
  }

  // Boots the game with `scene` as its first scene and swaps in the recording command.
  void BootGame(const std::string& scene) {
    Zarn::InstallGame();
    m_backend = std::make_unique<engine::HeadlessBackend>();
    m_backend->SetObjectLocator(&engine::UiScreenPointOfObject);
    engine::BeginPlatformRun(*m_backend);
    engine::BootOptions options;
    options.contentRoot = QUILLON_CONTENT_DIR;
    options.firstScene = scene;
    ASSERT_EQ(engine::Engine::Boot(options), "");
    Zarn::LevelManager::SP().Init(std::make_unique<RecordingCommand>(m_started));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(*m_backend);
  }

  // Plays a script of input events counted from the next frame, then `frames` frames.
  void Play(const std::string& json, int frames) {
    std::string error;
    auto script = engine::InputScript::Parse(json, "test.json", error);
    ASSERT_TRUE(script) << error;
    PlayScript(std::move(*script), frames);
  }
  void PlayScript(engine::InputScript script, int frames) {
    engine::Canvas::UpdateAll();  // objects made since the last frame get their place first
    m_backend->SetScript(std::move(script), m_backend->frame());
    Frames(frames);
    EXPECT_TRUE(m_backend->ScriptFailures().empty()) << m_backend->ScriptFailures().front();
  }

  // Taps the named objects one after the other, a few frames apart.
  void Tap(const std::vector<std::string>& objects) {
    std::string json = R"({"events": [)";
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (i) json += ", ";
      json += R"({"frame": )" + std::to_string(1 + 4 * i) + R"(, "type": "tap", "object": ")" + objects[i] + R"("})";
    }
    Play(json + "]}", int(4 * objects.size()) + 1);
  }

  std::vector<std::string> m_started;  // levels the level manager was asked to start

private:
  std::filesystem::path m_dataDir;
  std::unique_ptr<engine::HeadlessBackend> m_backend;
};

}  // namespace screenstest
