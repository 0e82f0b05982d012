#pragma once
// The input subsystem's component types: ZRInputModule and ZR2DRaycaster.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
