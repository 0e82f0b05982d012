#pragma once
// The resets of process-wide state (singletons, registries, installed hooks), so that a test
// (or anything that restarts the game inside one process) brings every one of them back to
// its first state with one call, and no hand-kept list can miss one.
//
// Each singleton registers its own reset where it is created, in one line:
//
//   static DragManager& SP() {
//     static DragManager* sp = new DragManager;
//     static const bool reset = engine::RegisterReset("DragManager", engine::ResetStage::Game,
//                                                     [] { SP().Reset(); });
//     ...
//   }
//
// or, for state held in a source file's statics, at namespace scope in that file. A name is
// registered once; registering it again changes nothing. Singletons built on ZRSingleton
// register themselves when their Reset() exists.
//
// ResetProcessState runs the resets stage by stage (the order of ResetStage), and within a
// stage by step, then by name, so the order never depends on which singleton was made first.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ResetStage {
  Adapters,  // platform plug-ins and the SDK adapters the game talks to
  Director,  // the director tears down its host object, bus, scheduler and audio
  Game,      // the game's managers (they may still destroy engine objects)
  Packages,  // the tween and state-machine packages
  Engine,    // the engine layer, from frame hooks down to the platform's state
  Tables,    // the configuration and the tables (plain data)
};

using ResetFn = void (*)();

// Always answers true, so that a registration can initialise a static.
bool RegisterReset(std::string_view name, ResetStage stage, ResetFn reset, int step = 0);

// Runs every registered reset in order. A reset may create further singletons (their resets
// are registered, and run from the next call).
void ResetProcessState();

// The registered names in running order (for tests and for the curious).
std::vector<std::string> RegisteredResets();

}  // namespace engine
