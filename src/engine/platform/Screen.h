#pragma once
// The screen the game is drawn on, in pixels. Screen coordinates everywhere in the engine
// (Input positions, safeArea, camera mapping) have their origin at the bottom-left corner and
// y growing upwards. The backend sets these; game code only reads.
#include "engine/platform/Rect.h"

namespace engine {

class Screen {
public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 160.f;

  static int width() { return s_width; }
  static int height() { return s_height; }
  static float dpi() { return s_dpi; }
  // The part of the screen not covered by notches, rounded corners or system bars.
  // Equal to the whole screen unless the backend says otherwise.
  static Rect safeArea() { return s_safeArea; }

  // Sets the size; a safe area that was never set explicitly follows the full screen.
  // Sizes below 1 pixel are refused with a log line.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // Clipped to the screen; an empty result falls back to the full screen.
  static void SetSafeArea(const Rect& area);
  // Forgets an explicit safe area: it follows the full screen again.
  static void ClearSafeArea();

  // Back to the portrait default with no safe-area inset; for tests and start-up.
  static void Reset();

private:
  static inline int s_width = kDefaultWidth;
  static inline int s_height = kDefaultHeight;
  static inline float s_dpi = kDefaultDpi;
  static inline bool s_safeAreaSet = false;
  static inline Rect s_safeArea{0.f, 0.f, float(kDefaultWidth), float(kDefaultHeight)};
};

}  // namespace engine
