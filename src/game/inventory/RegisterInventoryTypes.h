#pragma once
// The bag's component types (bag view and cells, item drag image, item drop target, hover
// feedback, template placement) and the QNItemDrop state-machine action.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterInventoryTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
