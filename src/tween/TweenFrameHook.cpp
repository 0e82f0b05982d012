// Kept apart from the manager so that programs which drive Advance themselves (tests,
// benchmarks) do not need the engine's frame loop linked in.
#include "engine/core/Engine.h"
#include "engine/platform/Time.h"
#include "tween/TweenManager.h"

namespace tween {
namespace {
std::uint64_t s_hook = 0;
}

void TweenManager::InstallFrameHook() {
  if (s_hook != 0) return;
  s_hook = engine::Engine::AddFrameHook(
      engine::FramePhase::Animation,
      [] { Advance(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }, kFrameHookOrder);
}

void TweenManager::RemoveFrameHook() {
  if (s_hook == 0) return;
  engine::Engine::RemoveFrameHook(s_hook);
  s_hook = 0;
}

}  // namespace tween
