#pragma once
// Device input as the game reads it: touches, mouse, keys, navigation axes and buttons.
//
// Coordinates are screen pixels with the origin at the bottom-left corner, y up (see
// Screen.h). Backends translate OS events into the Feed* calls below and do nothing else.
//
// Frame contract: the loop calls BeginFrame() once per frame before the backend pumps its
// events. BeginFrame drops fingers that ended last frame, makes held fingers Stationary and
// clears the per-frame edges (key and button down/up, scroll). Feeds then build this frame's
// state, which stays put until the next BeginFrame.
//
// Touch phases: each finger shows Began in the frame it went down and Ended/Canceled in the
// frame it went up, never both in one frame: a finger that goes down and up inside one frame
// is Began this frame and Ended the next, so no touch is ever lost.
//
// Desktop: with mouseAsTouch on (the default), the left mouse button also drives finger 0 of
// a Direct touch, so touch-only code works with a mouse; touchSupported is then true. Real
// touch hardware should not feed finger 0 while this is on.
//
// Multi-touch: with multiTouchEnabled off, only the first finger down is tracked; fingers that
// go down while it is held are ignored until they lift.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/KeyCode.h"

namespace engine {

enum class TouchPhase { Began,
                        Moved,
                        Stationary,
                        Ended,
                        Canceled };
enum class TouchType { Direct,
                       Indirect,
                       Stylus };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 deltaPosition{0.f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;
};

class Input {
public:
  // --- touches -------------------------------------------------------------------------
  static int touchCount();
  // Touches in the order their fingers went down. Out-of-range indices answer a default
  // touch and log an error.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return s_touchHardware || s_mouseAsTouch; }
  static bool multiTouchEnabled() { return s_multiTouch; }
  static void setMultiTouchEnabled(bool on);
  static bool mouseAsTouch() { return s_mouseAsTouch; }
  static void setMouseAsTouch(bool on);

  // --- mouse ---------------------------------------------------------------------------
  static bool mousePresent() { return s_mousePresent; }
  static glm::vec2 mousePosition() { return s_mousePosition; }
  static glm::vec2 mouseScrollDelta() { return s_scroll; }
  // Buttons 0 (left), 1 (right), 2 (middle). Down and up may both be true in one frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // --- keys ----------------------------------------------------------------------------
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // --- virtual axes and buttons --------------------------------------------------------
  // "Horizontal" (Left/A -1, Right/D +1), "Vertical" (Down/S -1, Up/W +1); buttons "Submit"
  // (Return, KeypadEnter, Space) and "Cancel" (Escape). An axis name is also a button that is
  // down while any of its keys is. Unknown names answer 0/false and log once per name.
  static float GetAxisRaw(std::string_view axis);
  static float GetAxis(std::string_view axis) { return GetAxisRaw(axis); }  // no smoothing
  static bool GetButton(std::string_view button);
  static bool GetButtonDown(std::string_view button);
  static bool GetButtonUp(std::string_view button);
  // Defines or replaces a virtual axis/button (ProjectSettings may add its own).
  static void SetAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive);

  // --- feeding (backends only) ---------------------------------------------------------
  static void BeginFrame();
  static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position,
                        TouchType type = TouchType::Direct);
  static void FeedMouseMove(glm::vec2 position);
  static void FeedMouseButton(int button, bool down);
  static void FeedScroll(glm::vec2 delta);
  static void FeedKey(KeyCode key, bool down);
  static void SetTouchHardware(bool present) { s_touchHardware = present; }
  static void SetMousePresent(bool present) { s_mousePresent = present; }
  // Counts the feeds so far (never reset): a change tells the frame loop that input arrived.
  static std::uint64_t feedCount() { return s_feeds; }

  // Forgets all state and restores the default switches and axes; for tests and start-up.
  static void Reset();

private:
  static inline bool s_touchHardware = false;
  static inline bool s_mouseAsTouch = true;
  static inline bool s_multiTouch = true;
  static inline bool s_mousePresent = true;
  static inline glm::vec2 s_mousePosition{0.f};
  static inline glm::vec2 s_scroll{0.f};
  static inline std::uint64_t s_feeds = 0;
};

}  // namespace engine
