/*
 * Feeds raw mouse, touch, key and scroll events into the static Input state and checks what a game
 * would read back by polling. A step opens with BeginFrame, which ages the previous frame's state,
 * then feeds events and queries them within the same frame. Touches() flattens the touch list into
 * one string, so a single comparison covers count, order, phase and finger. Settings such as
 * multi-touch live in the same global state, and the fixture resets it around each test.
 */
#include "engine/platform/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlatformFixture.h"

namespace engine::test {
namespace {

using P = TouchPhase;
using InputTest = PlatformTest;

// "Began@0" for each reported touch: phase and finger, in report order.
std::string Touches() {
  // Indexed by the numeric value of the phase, so the names must stay in the enum's order.
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::string out;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (!out.empty()) out += ' ';
    out += std::string(names[int(t.phase)]) + "@" + std::to_string(t.fingerId);
  }
  return out;
}

TEST_F(InputTest, LeftMouseButtonDrivesFingerZeroAcrossFrames) {
  // After a reset, and with no touch hardware declared, the mouse alone makes touch count as
  // supported.
  ASSERT_TRUE(Input::touchSupported());
  Input::BeginFrame();
  Input::FeedMouseMove({10, 20});
  Input::FeedMouseButton(0, true);
  EXPECT_EQ(Touches(), "Began@0");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));

  // Nothing is fed here: a held finger turns Stationary by itself, and the down edge lasts for one
  // frame while the held state goes on.
  Input::BeginFrame();
  EXPECT_EQ(Touches(), "Stationary@0");
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Input::BeginFrame();
  // The delta is taken from the previous position: 15 - 10 = 5 and 18 - 20 = -2.
  Input::FeedMouseMove({15, 18});
  EXPECT_EQ(Touches(), "Moved@0");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, -2));

  Input::BeginFrame();
  Input::FeedMouseButton(0, false);
  EXPECT_EQ(Touches(), "Ended@0");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  // An ended touch is listed for one frame only, then leaves the list.
  Input::BeginFrame();
  EXPECT_EQ(Touches(), "");

  // Right button and moves without a press never make touches.
  Input::FeedMouseButton(1, true);
  Input::FeedMouseMove({1, 1});
  EXPECT_EQ(Touches(), "");
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothPhases) {
  Input::BeginFrame();
  Input::FeedTouch(3, P::Began, {1, 1});
  Input::FeedTouch(3, P::Moved, {2, 2});
  Input::FeedTouch(3, P::Ended, {4, 4});
  Input::FeedTouch(3, P::Began, {9, 9});  // the same finger again, still in this frame
  // A finger shows one phase per frame. The move is folded into the Began, which therefore sits at
  // (2, 2), while the end and the second press wait for later frames.
  EXPECT_EQ(Touches(), "Began@3");
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(2, 2));

  // No events are fed in these two frames; the waiting phases come out one at a time, each with
  // the position it was fed with.
  Input::BeginFrame();
  EXPECT_EQ(Touches(), "Ended@3");
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(4, 4));
  Input::BeginFrame();
  EXPECT_EQ(Touches(), "Began@3");
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(9, 9));

  // The mouse reports both edges in the frame itself.
  Input::BeginFrame();
  Input::FeedMouseButton(1, true);
  Input::FeedMouseButton(1, false);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  // The edges record that something happened during the frame, while this reads the state after
  // the last event.
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
  Input::setMultiTouchEnabled(false);
  Input::BeginFrame();
  Input::FeedTouch(1, P::Began, {1, 1});
  Input::FeedTouch(2, P::Began, {2, 2});
  EXPECT_EQ(Touches(), "Began@1");

  // The ignored finger moves before the reported one lifts, and it must not show up beside it.
  Input::BeginFrame();
  Input::FeedTouch(2, P::Moved, {3, 3});
  Input::FeedTouch(1, P::Ended, {1, 1});
  EXPECT_EQ(Touches(), "Ended@1");

  // Finger 2 went down while 1 was held: it stays ignored until it lifts, then a new
  // finger is taken.
  Input::BeginFrame();
  EXPECT_EQ(Touches(), "");
  Input::FeedTouch(2, P::Ended, {3, 3});
  Input::FeedTouch(5, P::Began, {5, 5});
  EXPECT_EQ(Touches(), "Began@5");

  // Switching it off while several fingers are down reports the first of them.
  Input::Reset();
  // Reset also turns multi-touch back on, which is why both fingers are reported below.
  Input::BeginFrame();
  Input::FeedTouch(1, P::Began, {1, 1});
  Input::FeedTouch(2, P::Began, {2, 2});
  EXPECT_EQ(Touches(), "Began@1 Began@2");
  // The switch acts on the current list at once, with no BeginFrame in between.
  Input::setMultiTouchEnabled(false);
  EXPECT_EQ(Touches(), "Began@1");
}

TEST_F(InputTest, MouseAsTouchCanBeSwitchedOff) {
  Input::BeginFrame();
  Input::FeedMouseButton(0, true);
  Input::setMouseAsTouch(false);  // a finger held by the mouse is cancelled, not left hanging
  // The press already used this frame's phase, so the cancel is seen in the next one.
  Input::BeginFrame();
  EXPECT_EQ(Touches(), "Canceled@0");
  EXPECT_FALSE(Input::touchSupported());
  Input::BeginFrame();
  // A fresh press while the switch is off must not start a touch either.
  Input::FeedMouseButton(0, false);
  Input::FeedMouseButton(0, true);
  EXPECT_EQ(Touches(), "");
  // Hardware is a second, independent reason for touch to be supported; the mouse switch is still
  // off.
  Input::SetTouchHardware(true);
  EXPECT_TRUE(Input::touchSupported());
}

TEST_F(InputTest, KeysDriveEdgesAxesAndButtons) {
  Input::BeginFrame();
  Input::FeedKey(KeyCode::Escape, true);
  Input::FeedKey(KeyCode::Escape, true);  // key repeat is no new press
  Input::FeedKey(KeyCode::LeftArrow, true);
  Input::FeedKey(KeyCode::W, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  EXPECT_FALSE(Input::GetButtonDown("Submit"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
  EXPECT_TRUE(Input::GetButtonDown("Horizontal"));

  Input::BeginFrame();
  Input::FeedKey(KeyCode::RightArrow, true);  // both directions held cancel out
  Input::FeedKey(KeyCode::Escape, false);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
  // A button counts as held when a key of either direction is down, even though the axis itself
  // reads 0.
  EXPECT_TRUE(Input::GetButton("Horizontal"));

  LogCapture log;
  // An undefined name reads as neutral instead of failing, and the axis and button lookups share a
  // single warning.
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.f);
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_EQ(log.Lines().size(), 1u);  // warned once per name
  // Once defined, the name works like a built-in one. Space then presses both Jump and Submit, so
  // one key can serve several buttons.
  Input::SetAxis("Jump", {}, {KeyCode::Space});
  Input::BeginFrame();
  Input::FeedKey(KeyCode::Space, true);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
}

TEST_F(InputTest, ScrollSumsWithinAFrameAndOutOfRangeTouchIsSafe) {
  Input::BeginFrame();
  Input::FeedScroll({0, 1});
  Input::FeedScroll({0, 2});
  // Both events add up, 1 + 2 = 3, and BeginFrame clears the sum.
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 3));
  Input::BeginFrame();
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));

  LogCapture log;
  // No touch exists here, yet the returned one has finger 0, which is also a real finger id.
  // Callers have to check touchCount rather than the id.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(log.Contains("out of range"));
}

}  // namespace
}  // namespace engine::test
