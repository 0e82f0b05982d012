// The first-run path on the shipped content: the intro scene's walkthrough taps through its
// props to the level select and starts the first level there.
#include "ScreensFixture.h"
#include "backend/headless/InputScript.h"
#include "data/QNUserDataManager.h"

namespace screenstest {
namespace {

TEST_F(ScreensTest, IntroWalkthroughReachesTheLevelSelectAndStartsTheFirstLevel) {
  BootGame("Level0");
  // Booted straight into the intro: clear the first-run flag as the launch does when it opens
  // it, or the card select would show its first-visit guide over the bookmarks.
  Zarn::QNUserDataManager::SP().IsFrist(false);
  std::string file = QUILLON_SOURCE_CONTENT_DIR;
  file.append("/walkthroughs/Level0.json");  // appended: GCC 12 misreports the concatenation
  std::string error;
  auto script = engine::InputScript::Load(file, error);
  ASSERT_TRUE(script) << error;
  PlayScript(std::move(*script), 60 * 5);
  EXPECT_EQ(ActiveScene(), "StageScene");
  ASSERT_FALSE(Zarn::LevelVoCfgMgr::SP().LevelVoLists().empty());
  EXPECT_EQ(m_started, std::vector<std::string>{Zarn::LevelVoCfgMgr::SP().LevelVoLists()[0]->ID});
}

}  // namespace
}  // namespace screenstest
