#pragma once
// The tween manager: advances every running tween and sequence once per frame.
//
// The engine calls Advance in its animation step (after Update and the routines, before
// LateUpdate) once InstallFrameHook has run; tests call Advance themselves. During Advance,
// callbacks may create and kill tweens freely: a tween killed there stops at once and is
// cleaned up at the end of the pass, a tween created there first moves in the next frame.
// Tweens created earlier in the frame (in Update, say) already move in this frame's pass.
//
// The manager keeps its tweens in slots that are reused, so a steady state of running
// tweens allocates nothing per frame.
#include <cstdint>

namespace tween {

class TweenManager {
public:
  // Hooks order inside the animation step: after animators (order 0), so that a tween may
  // move what an animator also poses.
  static constexpr int kFrameHookOrder = 10;

  // One frame: scaled tweens move by scaledDt, unscaled ones by unscaledDt (seconds).
  static void Advance(float scaledDt, float unscaledDt);

  // Registers Advance with the engine's animation step (Time's deltaTime and
  // unscaledDeltaTime). Call it at start-up, and again after Engine::Reset; a new install
  // replaces the one before, so tweens never advance twice in a frame.
  static void InstallFrameHook();
  // Stops the installed hook from advancing (it stays registered, idle).
  static void RemoveFrameHook();

  // Top-level tweens and sequences that are still active (those inside sequences not counted).
  static int RunningCount();
  // Forgets every tween without calling anything (tests, shutdown); old handles go stale.
  static void Reset();
};

}  // namespace tween
