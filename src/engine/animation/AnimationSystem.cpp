#include "engine/animation/AnimationSystem.h"

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Time.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kAnimationSystemReset = RegisterReset("engine::AnimationSystem", ResetStage::Engine, &AnimationSystem::RemoveFrameHook, 1);

namespace {
// Only the hook holding the current token advances: the engine forgets hooks on Reset and
// hands the same ids out again, so old hooks are silenced rather than removed by id.
std::uint64_t s_token = 0;
}  // namespace

void AnimationSystem::RegisterTypes(TypeRegistry& r) { r.Register<Animator>("Animator").Base<Component>(); }

void AnimationSystem::Install() {
  AnimationClip::RegisterLoader();
  RegisterTypes(TypeRegistry::Instance());
  const std::uint64_t token = ++s_token;
  Engine::AddFrameHook(
      FramePhase::Animation,
      [token] {
        if (token == s_token) Animator::AdvanceAll(Time::deltaTime(), Time::unscaledDeltaTime());
      },
      kFrameHookOrder);
}

void AnimationSystem::RemoveFrameHook() { ++s_token; }

}  // namespace engine
