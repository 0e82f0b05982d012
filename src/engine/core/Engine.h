#pragma once
// The engine's frame loop and its extension points. This is the one place that owns the
// order of a frame:
//
//   1-2. platform: input reset, backend events (focus, pause, quit), time, the main-thread
//        dispatcher (RunPlatformFrameStart, engine/platform/PlatformFrame.h)
//   3.   FramePhase::Physics       hooks (the physics package steps fixed time itself and
//                                  raises trigger/collision callbacks)
//   4.   FramePhase::EventSystem   hooks (the event system's input module Process)
//   5.   Start of components that became live before this frame, then Update
//   6.   routines waiting for the next frame, seconds or a condition
//   7.   FramePhase::Animation     hooks (animators, tweens, particle systems)
//   8.   LateUpdate; components with runsLast() after all others
//   9.   deferred destroys, then a scene load requested during the frame
//   10.  backend.BeginFrame(); FramePhase::Render hooks (cameras, canvases, post effects
//        build the draw list); OnGUI
//   11.  routines waiting for the end of the frame; FramePhase::EndOfFrame hooks;
//        backend.Present(draw list), or backend.SkipPresent() when the list would draw the
//        picture already on screen and no input, scene load or lost window forces a redraw
//        (PresentIfChanged in Engine.cpp says why)
//
// Hooks run in ascending `order` (ties: registration order); a hook added while its phase
// runs first runs next frame, a removed one is skipped at once. An exception escaping a
// component callback, a routine or a hook is logged and the frame goes on; a ContentError is
// also kept as the run's failure (the runner exits non-zero with it).
//
// Start-up: Boot() reads ProjectSettings.json, registers the engine types, runs the start-up
// hooks once (the director's Initialize is one), then loads the first scene of the build list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Backend;
class DrawList;

enum class FramePhase { Physics,
                        EventSystem,
                        Animation,
                        Render,
                        EndOfFrame,
                        Count };

struct BootOptions {
  std::string contentRoot;  // empty: keep Resources' current root (or find it)
  std::string firstScene;   // empty: the first scene of ProjectSettings' list
};

struct RunOptions {
  int maxFrames = -1;           // stop after this many frames; negative: until quit
  std::function<bool()> until;  // checked after every frame; true stops the loop
};

class Engine {
public:
  using Hook = std::function<void()>;

  // Registers a function to run once at start-up, before the first scene loads. Hooks run
  // in registration order; registering after Boot ran does nothing but log.
  static void AddStartupHook(Hook hook);
  static std::uint64_t AddFrameHook(FramePhase phase, Hook hook, int order = 0);
  static void RemoveFrameHook(std::uint64_t id);

  // The renderer installs the source of the draw list it built in the Render phase; the loop
  // hands that list to backend.Present. Without one, Present gets an empty list.
  using DrawListSource = std::function<const DrawList*()>;
  static void SetDrawListSource(DrawListSource source);

  // Settings, types, start-up hooks, first scene. Answers "" or the error (also logged).
  static std::string Boot(const BootOptions& options = {});
  // Runs frames over the backend. Answers "" on a normal end, else the first content error.
  static std::string Run(Backend& backend, const RunOptions& options = {});
  // One frame, for tests that drive the loop themselves (BeginPlatformRun must have run).
  static void Frame(Backend& backend);

  // Frame passes, exposed for tests that run without a backend.
  static void RunUpdatePasses();  // steps 3-9 without the platform
  static bool inUpdatePasses();

  // Maps an object name to its screen point through the main camera (the headless script's
  // "on the object named X").
  static std::optional<glm::vec2> ScreenPointOfObject(std::string_view name);

  // The first content error raised during the run, "" when none.
  static const std::string& contentError();
  static void ReportContentError(const std::string& message);

  // Destroys every scene's objects (OnDisable / OnDestroy run) and stops routines; the
  // runner calls it before it exits.
  static void Shutdown();
  // Forgets hooks, start-up state, scenes and pending work; tests.
  static void Reset();
};

}  // namespace engine
