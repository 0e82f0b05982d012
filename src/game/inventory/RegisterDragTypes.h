#pragma once

namespace engine {
class TypeRegistry;
}

namespace Zarn {

// The drag-and-drop frame's component types.
void RegisterDragTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
