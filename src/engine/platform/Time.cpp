#include "engine/platform/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kTimeReset = RegisterReset("engine::Time", ResetStage::Engine, &Time::Reset, 10);

void Time::setTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.f) {
    LogError("Time.timeScale: refused " + std::to_string(scale) + " (must be finite and >= 0)");
    return;
  }
  s_timeScale = scale;
}

void Time::setFixedDeltaTime(float step) {
  if (!std::isfinite(step) || step <= 0.f) {
    LogError("Time.fixedDeltaTime: refused " + std::to_string(step) + " (must be finite and > 0)");
    return;
  }
  s_fixedDelta = step;
}

void Time::StartClock(double nowSeconds) {
  s_delta = s_unscaledDelta = 0.0;
  s_time = s_unscaledTime = s_realtime = 0.0;
  s_startup = s_lastNow = nowSeconds;
  s_frameCount = 0;
}

void Time::Reset() {
  StartClock(0.0);
  s_timeScale = 1.0;
  s_fixedDelta = kDefaultFixedDeltaTime;
}

void Time::Advance(double nowSeconds) {
  // A clock that stands still or steps back (a suspended machine, a resynchronised timer)
  // gives a zero frame rather than negative time.
  double real = nowSeconds - s_lastNow;
  if (!std::isfinite(real) || real < 0.0) real = 0.0;
  s_lastNow = std::max(s_lastNow, nowSeconds);

  s_unscaledDelta = real;
  s_delta = std::min(real, kMaximumDeltaTime) * s_timeScale;
  s_time += s_delta;
  s_unscaledTime += s_unscaledDelta;
  s_realtime = s_lastNow - s_startup;
  ++s_frameCount;
}

}  // namespace engine
