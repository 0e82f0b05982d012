#include "engine/platform/Screen.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformFixture.h"

namespace engine::test {
namespace {

using ScreenTest = PlatformTest;

TEST_F(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndIsClippedToIt) {
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
  Screen::SetSize(720, 1280);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));

  Screen::SetSafeArea(Rect{-10, 50, 800, 1200});  // wider than the screen
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 50, 720, 1200}));
  Screen::SetSize(720, 1000);  // an explicit area is kept, clipped again
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 50, 720, 950}));

  LogCapture log;
  Screen::SetSafeArea(Rect{2000, 0, 10, 10});  // entirely off screen
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1000}));
  Screen::SetSize(0, 100);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine::test
