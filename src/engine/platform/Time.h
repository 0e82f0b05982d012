#pragma once
// Frame time. The frame loop calls Time::Advance once at the start of every frame with the
// backend's clock; everything else only reads.
//
//   unscaledDeltaTime  real seconds since the previous frame (0 on a clock that went backwards)
//   deltaTime          min(unscaledDeltaTime, maximumDeltaTime) × timeScale
//   time / unscaledTime  sums of the two deltas over all frames so far
//   realtimeSinceStartup real seconds since Reset, sampled at the start of the frame
//   frameCount         frames advanced so far; the first frame sees 1
//   fixedDeltaTime     the physics step (seconds of scaled time), set from ProjectSettings
namespace engine {

class Time {
public:
  // Upper bound of one frame's scaled delta, so that a hitch (a debugger stop, a slow load)
  // does not throw the game a huge step.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  static constexpr double kDefaultFixedDeltaTime = 0.02;

  static float deltaTime() { return static_cast<float>(s_delta); }
  static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDelta); }
  static float time() { return static_cast<float>(s_time); }
  static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
  static int frameCount() { return s_frameCount; }

  // Double-precision forms for code that sums many frames (routines, timers).
  static double deltaTimeAsDouble() { return s_delta; }
  static double unscaledDeltaTimeAsDouble() { return s_unscaledDelta; }
  static double timeAsDouble() { return s_time; }
  static double unscaledTimeAsDouble() { return s_unscaledTime; }

  static float timeScale() { return static_cast<float>(s_timeScale); }
  // Negative or non-finite scales are refused with a log line; the scale stays as it was.
  static void setTimeScale(float scale);

  static float fixedDeltaTime() { return static_cast<float>(s_fixedDelta); }
  // Non-positive or non-finite steps are refused with a log line.
  static void setFixedDeltaTime(float step);

  // Starts the clocks over at `nowSeconds` of the backend clock: every counter and sum 0,
  // frameCount 0. Settings (timeScale, fixedDeltaTime) are kept. The loop calls it once
  // before the first frame.
  static void StartClock(double nowSeconds);
  // StartClock(0) and the settings back to their defaults; for tests.
  static void Reset();

  // The single place frame time moves on. `nowSeconds` is the backend clock at frame start.
  static void Advance(double nowSeconds);

private:
  static inline double s_delta = 0.0;
  static inline double s_unscaledDelta = 0.0;
  static inline double s_time = 0.0;
  static inline double s_unscaledTime = 0.0;
  static inline double s_realtime = 0.0;
  static inline double s_startup = 0.0;
  static inline double s_lastNow = 0.0;
  static inline double s_timeScale = 1.0;
  static inline double s_fixedDelta = kDefaultFixedDeltaTime;
  static inline int s_frameCount = 0;
};

}  // namespace engine
