// No two controls of a menu screen share a spot, or a tap meant for one lands on the other
// (tests/common/ControlLayout.h says how hidden controls count).
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "common/ControlLayout.h"
#include "engine/core/Scene.h"
#include "frame/ZRDirector.h"

namespace screenstest {
namespace {

class ButtonLayoutTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonLayoutTest, NoTwoControlsOfAScreenOverlap) {
  BootGame("Welcome");
  Zarn::ZRDirector::SP().LoadScene(GetParam());
  Frames(2);
  ASSERT_EQ(ActiveScene(), GetParam());
  EXPECT_EQ(testcommon::OverlappingControls(engine::SceneManager::GetActiveScene().GetRootGameObjects()),
            std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(MenuScreens, ButtonLayoutTest,
                         ::testing::Values("Welcome", "StageScene", "AchievementScene", "AchievementGroupedScene",
                                           "AchievementRecycledScene"));

}  // namespace
}  // namespace screenstest
