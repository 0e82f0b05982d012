/*
 * Lets store tests work on real files: the helpers read and write raw bytes past the store, so a
 * test can plant damaged content or compare ciphertext directly.
 */
#pragma once
// A fresh folder per test with a keyed store in it, and helpers to look at the files.
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "data/ZRSaveData.h"

namespace storetest {

inline constexpr const char* kKey = "com.quillon.puzzle";
inline constexpr const char* kSave = "UserData.zarn";

class StoreFixture : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/quillon-store-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array. On
    // failure the assertion ends SetUp before the store gets a folder.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    store.SetFolder(dir);
    store.Init(kKey);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string PathOf(const std::string& name) const { return dir + "/" + name; }

  // A file that cannot be opened reads as no bytes, the same as an empty one.
  Zarn::ZRBytes FileBytes(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return Zarn::ZRBytes(std::istreambuf_iterator<char>(in), {});
  }
  void PutFile(const std::string& name, const Zarn::ZRBytes& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
    return names;
  }

  std::string dir;
  // Gets its folder and key in SetUp, because the directory does not exist earlier.
  Zarn::ZRSaveData store{""};
};

}  // namespace storetest
