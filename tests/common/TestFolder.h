#pragma once
// A scratch folder of the running test: empty, under the system's temporary folder, named after
// the fixture's prefix, the process and the test, so parallel test processes never share one.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"

namespace testsupport {

inline std::filesystem::path FreshTestFolder(std::string_view prefix) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("quillon-" + std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A fresh folder that also becomes the game's persistent-data folder.
inline std::filesystem::path FreshDataFolder(std::string_view prefix) {
  std::filesystem::path folder = FreshTestFolder(prefix);
  engine::Application::SetPersistentDataPathOverride(folder.string());
  return folder;
}

}  // namespace testsupport
