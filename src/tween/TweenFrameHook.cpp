// Kept apart from the manager so that programs which drive Advance themselves (tests,
// benchmarks) do not need the engine's frame loop linked in.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/platform/Time.h"
#include "tween/TweenManager.h"

namespace tween {
namespace {
// Every install gets a new token and only the hook holding the current one advances. Old
// hooks are never removed by id: the engine forgets its hooks on Reset and hands the same
// ids out again, so an old id may name someone else's hook by then.
std::uint64_t s_token = 0;
}  // namespace

void TweenManager::InstallFrameHook() {
  const std::uint64_t token = ++s_token;
  engine::Engine::AddFrameHook(
      engine::FramePhase::Animation,
      [token] {
        if (token == s_token) Advance(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
      },
      kFrameHookOrder);
}

void TweenManager::RemoveFrameHook() { ++s_token; }

}  // namespace tween
