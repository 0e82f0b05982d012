/*
 * Registers the input component types by name, each tied to the engine base class that it extends.
 */
#include "input/RegisterInputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "input/ZR2DRaycaster.h"
#include "input/ZRInputModule.h"

namespace Zarn {

void RegisterInputTypes(engine::TypeRegistry& registry) {
  registry.Register<ZRInputModule>("ZRInputModule").Base<engine::PointerInputModule>();
  registry.Register<ZR2DRaycaster>("ZR2DRaycaster").Base<engine::Physics2DRaycaster>();
}

}  // namespace Zarn
