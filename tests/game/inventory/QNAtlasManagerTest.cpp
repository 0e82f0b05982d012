// The item atlas manager over three small atlases in a temporary content root: lookups across
// atlases in name order, by atlas, a second atlas of a name already loaded, and removal.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/ProcessReset.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/inventory/QNAtlasManager.h"

namespace {

namespace fs = std::filesystem;
using Zarn::QNAtlasManager;

// Gives each test a content root of its own on disk, so that atlases go through the real resource
// lookup.
class QNAtlasManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::ResetProcessState();
    // The process id keeps test processes running side by side out of each other's files, and the
    // removal clears what an earlier run with the same id left.
    m_root = fs::temp_directory_path() / ("quillon-atlas-" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    // The folders mirror the lookup path: "SpriteAtlas/Zed" is found below Resources under the
    // content root.
    const fs::path dir = m_root / "Resources" / "SpriteAtlas";
    fs::create_directories(dir);
    fs::copy_file(fs::path(QUILLON_TEST_DATA) / "render" / "tiny.png", dir / "tiny.png");
    // "Zed" is loaded first but sorts after "Alpha"; "AlphaAgain" reuses the name "Alpha".
    Write(dir / "Zed.atlas.json", "Zed", "shared", "zed_only");
    Write(dir / "Alpha.atlas.json", "Alpha", "shared", "alpha_only");
    Write(dir / "AlphaAgain.atlas.json", "Alpha", "shared", "again_only");
    engine::RenderSystem::Install();
    engine::Resources::SetContentRoot(m_root.string());
  }
  void TearDown() override {
    testsupport::ResetProcessState();
    fs::remove_all(m_root);
  }

  static void Write(const fs::path& file, const std::string& name, const std::string& first,
                    const std::string& second) {
    // Both sprites are 4 by 4 cuts from the same picture, at x 0 and x 4. "shared" is thus the
    // same region in each atlas, and tests must tell the atlases apart by sprite pointer and not
    // by content.
    std::ofstream(file) << R"({"version": 1, "name": ")" << name << R"(", "pixelsPerUnit": 100,
      "textures": ["tiny.png"], "sprites": {")"
                        << first << R"(": {"texture": 0, "x": 0, "y": 0, "w": 4, "h": 4}, ")" << second
                        << R"(": {"texture": 0, "x": 4, "y": 0, "w": 4, "h": 4}}})";
  }

  fs::path m_root;
};

TEST_F(QNAtlasManagerTest, FindsSpritesAcrossAtlasesByNameOrderAndByAtlas) {
  QNAtlasManager& atlases = QNAtlasManager::SP();
  atlases.LoadAtlas("SpriteAtlas/Zed");
  atlases.LoadAtlas("SpriteAtlas/Alpha");
  atlases.LoadAtlas("SpriteAtlas/Missing");  // logged, nothing added
  {
    engine::LogCapture log;
    atlases.LoadAtlas("SpriteAtlas/AlphaAgain");
    EXPECT_TRUE(log.Contains("'Alpha' is loaded already")) << ::testing::PrintToString(log.Lines());
  }

  ASSERT_NE(atlases.GetSprite("shared"), nullptr);
  EXPECT_EQ(atlases.GetSprite("shared"), atlases.GetSprite("shared", "Alpha"));  // first by name
  // Without this the equality above would prove little, as both atlases could have returned one
  // sprite.
  EXPECT_NE(atlases.GetSprite("shared", "Zed"), atlases.GetSprite("shared", "Alpha"));
  EXPECT_NE(atlases.GetSprite("zed_only"), nullptr);
  EXPECT_EQ(atlases.GetSprite("again_only"), nullptr);  // the second "Alpha" was not added
  EXPECT_EQ(atlases.GetSprite("nothing"), nullptr);
  EXPECT_EQ(atlases.GetSprite("zed_only", "Alpha"), nullptr);
  EXPECT_EQ(atlases.GetSprite("shared", "NotLoaded"), nullptr);

  // Removal takes the resource path, while lookups take the name written inside the atlas. With
  // Alpha gone, "shared" falls through to Zed.
  atlases.RemoveAtlas("SpriteAtlas/Alpha");
  EXPECT_FALSE(atlases.HasAtlas("Alpha"));
  EXPECT_EQ(atlases.GetSprite("shared"), atlases.GetSprite("shared", "Zed"));
  EXPECT_EQ(atlases.GetSprite("alpha_only"), nullptr);
}

}  // namespace
