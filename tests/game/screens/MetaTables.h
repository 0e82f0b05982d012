#pragma once
// Small generated tables for the menu-screen tests: a chain of levels "l1".."lN" (or another
// prefix) and
// achievements grouped by level, loaded in place of the game's; the progress starts over on
// them (a first run opens "l1").
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/QNUserDataManager.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/platform/Application.h"

namespace screenstest {

inline std::string LevelTable(int count, const std::string& prefix = "l") {
  std::string rows;
  for (int i = 1; i <= count; ++i) {
    const std::string next = i < count ? prefix + std::to_string(i + 1) : "";
    rows += std::string(i > 1 ? ",\n" : "") + R"({"ID": ")" + prefix + std::to_string(i) + R"(", "Path": "LevelS1", "Order": )" +
            std::to_string(i) + R"(, "AnswerID": )" + std::to_string(i) + R"(, "NextID": ")" + next +
            R"(", "LockType": 0, "Img": ""})";
  }
  return "[" + rows + "]";
}

// perLevel[k] achievements for level k + 1, ids from 118001 up in that order.
inline std::string AchievementTable(const std::vector<int>& perLevel) {
  std::string rows;
  int id = 118001;
  for (std::size_t level = 0; level < perLevel.size(); ++level) {
    for (int k = 0; k < perLevel[level]; ++k, ++id) {
      rows += std::string(rows.empty() ? "" : ",\n") + R"({"ID": )" + std::to_string(id) + R"(, "Level": ")" +
              std::to_string(level + 1) + R"(", "Path": "Achievement/ach_118001", "Start": 1, "BG_Color": 0,
               "LangTxt": {"en": "Feat )" +
              std::to_string(id) + R"(: do it"}})";
    }
  }
  return "[" + rows + "]";
}

// Loads the tables and starts the progress over on them.
inline void UseTables(const std::string& levels, const std::string& achievements) {
  Zarn::LevelVoCfgMgr::SP().Reset();
  ASSERT_TRUE(Zarn::LevelVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/LevelCfg", levels)));
  Zarn::AchievementVoCfgMgr::SP().Reset();
  ASSERT_TRUE(Zarn::AchievementVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/AchievementCfg", achievements)));
  for (const auto& entry : std::filesystem::directory_iterator(engine::Application::persistentDataPath()))
    std::filesystem::remove_all(entry.path());
  Zarn::QNUserDataManager::SP().Init();
}

}  // namespace screenstest
