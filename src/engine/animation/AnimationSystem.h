#pragma once
// The animation package's installation: the Animator type, the clip loader (".anim.json"
// below Resources/) and the Animation-phase hook that advances the animators (before the
// tweens, so a tween on the same property wins). Call Install again after Engine::Reset or
// Resources::Reset (tests do).
namespace engine {

class TypeRegistry;

class AnimationSystem {
public:
  static constexpr int kFrameHookOrder = 0;

  static void Install();
  static void RegisterTypes(TypeRegistry& registry);
  // Stops the installed hook from advancing (tests that drive animators by hand).
  static void RemoveFrameHook();
};

}  // namespace engine
