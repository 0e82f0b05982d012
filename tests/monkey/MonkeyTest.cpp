// Monkey play: each scene of the game (title, intro, level select, achievements, every level)
// is opened as a player reaches it and played by random taps, drags, long presses, back keys
// and focus changes. Nothing may log an error; then the game restarts on the same data folder, and the
// save must load as it was left, with nothing moved aside.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "backend/headless/InputScript.h"
#include "common/GameFixture.h"
#include "data/QNUserDataManager.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "monkey/MonkeySettings.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIMananger.h"

namespace monkey {
namespace {

struct Case {
  std::string name;   // the test's name
  std::string scene;  // the scene opened first
  std::string level;  // a level id: opened through the level manager, as the level select does
  std::uint32_t seed = 0;
};

// Names the case in test listings (the default prints its bytes).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Title, intro, level select, achievements, then every level of the shipped table.
std::vector<Case> Cases() {
  std::vector<Case> cases = {{"Welcome", "Welcome", ""},
                             {"Level0", "Level0", ""},
                             {"StageScene", "StageScene", ""},
                             {"AchievementScene", "AchievementScene", ""}};
  std::ifstream in(std::string(QUILLON_SOURCE_CONTENT_DIR) + "/Resources/Configs/LevelCfg.json");
  const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
  if (rows.is_array())
    for (const auto& row : rows)
      if (row.contains("ID") && row.contains("Path"))
        cases.push_back({"Level_" + row["ID"].get<std::string>(), row["Path"].get<std::string>(), row["ID"].get<std::string>()});
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i].seed = kSeed + std::uint32_t(i);
  return cases;
}

// Plans random gestures a chunk at a time, aiming at objects of the scene as it is then.
class Monkey {
public:
  explicit Monkey(std::uint32_t seed) : m_rng(seed) {}

  // The script for the next `frames` frames.
  engine::InputScript Plan(int frames) {
    std::vector<glm::vec2> targets = LiveTargets();
    nlohmann::json events = nlohmann::json::array();
    int frame = 1 + Roll(0, 10);
    while (frame < frames) {
      const int kind = Roll(0, 99);
      const glm::vec2 at = Point(targets);
      nlohmann::json e = {{"frame", frame}};
      int length = 2;
      if (kind < kDragPercent) {
        const glm::vec2 to = Point(targets);
        length = Roll(3, 40);
        e.update({{"type", "drag"}, {"x", at.x}, {"y", at.y}, {"toX", to.x}, {"toY", to.y}, {"frames", length}});
        length += 2;
      } else if (kind < kDragPercent + kLongPressPercent) {
        length = Roll(40, 120);
        e.update({{"type", "down"}, {"x", at.x}, {"y", at.y}});
        events.push_back(e);
        e = {{"frame", frame + length}, {"type", "up"}};
        ++length;
      } else if (kind < kDragPercent + kLongPressPercent + kBackKeyPercent) {
        e.update({{"type", "key"}, {"key", "Escape"}});
      } else if (kind < kDragPercent + kLongPressPercent + kBackKeyPercent + kFocusPercent) {
        const char* what = Roll(0, 1) ? "focus" : "pause";
        const bool lose = std::string(what) == "focus";
        length = Roll(5, 60);
        e.update({{"type", what}, {"value", !lose}});
        events.push_back(e);
        e = {{"frame", frame + length}, {"type", what}, {"value", lose}};
        ++length;
      } else {
        e.update({{"type", "tap"}, {"x", at.x}, {"y", at.y}});
      }
      events.push_back(e);
      frame += length + Roll(1, 30);
    }
    std::string error;
    auto script = engine::InputScript::Parse(nlohmann::json{{"events", events}}.dump(), "monkey", error);
    EXPECT_TRUE(script) << error;
    return script ? std::move(*script) : engine::InputScript();
  }

private:
  int Roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

  glm::vec2 Point(const std::vector<glm::vec2>& targets) {
    if (!targets.empty() && Roll(0, 99) < kAimPercent) return targets[std::size_t(Roll(0, int(targets.size()) - 1))];
    return {float(Roll(0, 1079)), float(Roll(0, 1919))};
  }

  // Screen points of the active objects of every loaded scene, in tree order.
  static std::vector<glm::vec2> LiveTargets() {
    std::vector<glm::vec2> out;
    for (const engine::Scene& scene : engine::SceneManager::loadedScenes())
      for (engine::GameObject* root : scene.GetRootGameObjects()) Collect(*root, "", out);
    return out;
  }
  static void Collect(const engine::GameObject& go, const std::string& parent, std::vector<glm::vec2>& out) {
    if (!go.activeSelf()) return;
    const std::string path = parent.empty() ? go.name() : parent + "/" + go.name();
    if (auto p = engine::UiScreenPointOfObject(path); p && p->x >= 0 && p->y >= 0 && p->x < 1080 && p->y < 1920)
      out.push_back(*p);
    for (const auto& child : go.transform()->children()) Collect(*child, path, out);
  }

  std::mt19937 m_rng;
};

class MonkeyTest : public gametest::GameTest, public ::testing::WithParamInterface<Case> {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // Errors and warnings are kept for the checks; the rest stays quiet (20,000 frames).
    m_previousSink = engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) m_errors.emplace_back(line);
      if (level == engine::LogLevel::Warning && line.find("Unreadable save") != std::string_view::npos)
        m_errors.emplace_back(line);
    });
  }
  void TearDown() override {
    engine::SetLogSink(std::move(m_previousSink));
    GameTest::TearDown();
  }

  std::vector<std::string> m_errors;

private:
  engine::LogSink m_previousSink;
};

TEST_P(MonkeyTest, RandomPlayLogsNoErrorAndTheSaveLoadsAfterARestart) {
  const Case& c = GetParam();
  const std::uint32_t seed = c.seed;
  ASSERT_EQ(BootGame(), "");
  Frames(5);  // the first run's launch opens the intro
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level0");
  if (!c.level.empty()) {
    Zarn::LevelManager::SP().CreateLevel(c.level);
  } else if (c.scene != "Level0") {
    Zarn::ZRDirector::SP().LoadScene(c.scene);
  }
  Frames(3);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);

  Monkey monkey(seed);
  engine::HeadlessBackend& backend = this->backend();
  for (int played = 0; played < kFrames; played += kChunkFrames) {
    backend.SetScript(monkey.Plan(kChunkFrames), backend.frame());
    Frames(kChunkFrames);
  }
  backend.SetScript(engine::InputScript(), backend.frame());
  Frames(5);  // lets a last deferred save happen
  EXPECT_THAT(m_errors, ::testing::IsEmpty()) << "seed " << seed << ", scene now " << engine::SceneManager::GetActiveScene().name();
  const Zarn::UserData left = Zarn::QNUserDataManager::SP().Data();
  // The settings panel saves the volume when it closes; a run that ends with it open keeps the
  // slider's last volume in memory only.
  const Zarn::ZRUIBaseCtrl* settings = Zarn::ZRUIMananger::SP().GetUICtrl(Zarn::QNUIConfig::SetUpPanel);
  const bool settingsOpen = settings && settings->IsShow();

  Restart();
  ASSERT_EQ(BootGame(), "");
  Frames(5);
  Zarn::UserData expected = left;
  if (settingsOpen) {
    expected.SoundVolume = Zarn::QNUserDataManager::SP().Data().SoundVolume;
    expected.IsSound = Zarn::QNUserDataManager::SP().Data().IsSound;
  }
  EXPECT_EQ(Zarn::UserDataToJson(Zarn::QNUserDataManager::SP().Data()), Zarn::UserDataToJson(expected))
      << "the progress after a restart differs from what was left";
  EXPECT_FALSE(Zarn::QNUserDataManager::SP().Data().IsFirst);
  for (const auto& file : std::filesystem::directory_iterator(dataDir()))
    EXPECT_EQ(file.path().filename().string().find("unreadable"), std::string::npos) << file.path();
  EXPECT_THAT(m_errors, ::testing::IsEmpty()) << "seed " << seed << ", after the restart";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace monkey
