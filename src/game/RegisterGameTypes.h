#pragma once
// The game's component types that content may name: its own, and those of the layers below it
// that content names (audio, widgets, the UI framework, input, the pager, the director's host).
// The launch's InstallGame (launch/InstallGame.h) calls it; the content validator calls it to
// know every type a scene or template may use.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
