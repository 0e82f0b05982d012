/*
 * Holds the screen's size, dpi and safe area, and checks what is fed before storing it. The safe
 * area either follows the full screen or, once set explicitly, is kept and clipped again at each
 * accepted size change.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kScreenReset = RegisterReset("engine::Screen", ResetStage::Engine, &Screen::Reset, 11);

namespace {

Rect FullScreen(int w, int h) { return Rect{0.f, 0.f, float(w), float(h)}; }

}  // namespace

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    LogError("Screen: refused size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  s_width = width;
  s_height = height;
  if (s_safeAreaSet) {
    // Needs the new size stored first. The clipped result replaces the kept area, so growing the
    // screen again does not bring back what was cut.
    SetSafeArea(s_safeArea);  // clip the kept area to the new size
  } else {
    s_safeArea = FullScreen(width, height);
  }
}

void Screen::SetDpi(float dpi) {
  if (!std::isfinite(dpi) || dpi <= 0.f) {
    LogError("Screen: refused dpi " + std::to_string(dpi));
    return;
  }
  s_dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
  const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                      std::isfinite(area.height);
  if (!finite) {
    LogError("Screen: refused a safe area that is not a number");
    return;
  }
  // Edges are clamped, not the size: x -20 with width 100 becomes x 0 with width 80.
  const float x0 = std::clamp(area.xMin(), 0.f, float(s_width));
  const float y0 = std::clamp(area.yMin(), 0.f, float(s_height));
  const float x1 = std::clamp(area.xMax(), 0.f, float(s_width));
  const float y1 = std::clamp(area.yMax(), 0.f, float(s_height));
  if (x1 <= x0 || y1 <= y0) {
    LogWarning("Screen: safe area lies outside the screen; using the full screen");
    // Also drops the explicit flag, so later size changes follow the full screen.
    ClearSafeArea();
    return;
  }
  s_safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
  s_safeAreaSet = true;
}

void Screen::ClearSafeArea() {
  s_safeAreaSet = false;
  s_safeArea = FullScreen(s_width, s_height);
}

void Screen::Reset() {
  s_width = kDefaultWidth;
  s_height = kDefaultHeight;
  s_dpi = kDefaultDpi;
  ClearSafeArea();
}

}  // namespace engine
