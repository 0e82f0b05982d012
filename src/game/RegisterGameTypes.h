#pragma once
// Hooks the game into the engine. The runner (and every test that boots the game) calls
// InstallGame once before engine::Engine::Boot.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

// The engine packages the game runs on: the renderer, particles, 2D physics, animators, the
// UI toolkit, audio types, tweens and state machines (their loaders, component types and frame
// hooks). Call it before InstallGame, and again after engine::Engine::Reset.
void InstallEnginePackages();

// The game's component types that content may name.
void RegisterGameTypes(engine::TypeRegistry& registry);

// Registers the game's types with the engine's registry, the launch class under the pair the
// engine configuration record names, and the director's Initialize as a start-up hook.
void InstallGame();

}  // namespace Zarn
