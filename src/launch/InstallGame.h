#pragma once
// Hooks the whole game into the engine. The runner, the benchmarks and every test that boots
// the game call InstallGame once before engine::Engine::Boot (and again after
// engine::Engine::Reset).
namespace Zarn {

// The engine packages the game runs on: the renderer, particles, 2D physics, animators, the
// UI toolkit, audio types, tweens and state machines (their loaders, component types and frame
// hooks). InstallGame calls it first; a test that needs the packages without the game calls it
// alone.
void InstallEnginePackages();

// The engine packages, the game's component types, the director's steps of the layers above
// the frame (ZRDirectorParts), the launch class under the pair the engine configuration record
// names, and the director's Initialize as a start-up hook.
void InstallGame();

}  // namespace Zarn
