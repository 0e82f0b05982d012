#pragma once
// Registers the level's animator and sound actions with the state-machine action registry,
// and the level sound components they use with the type registry.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterAnimatorSoundActions(engine::TypeRegistry& registry);

}  // namespace Zarn
