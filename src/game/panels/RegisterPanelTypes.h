#pragma once
// The component types of the in-level panels: the HUD, its level number, the win and lose
// panels and the item detail panel.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterPanelTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
