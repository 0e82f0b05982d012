#pragma once
// The component types of the in-level panels: the HUD, its level number, the win and lose
// panels, the item detail panel, the hint and answer panels, the settings panel and the guide.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterPanelTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
