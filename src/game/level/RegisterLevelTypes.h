#pragma once
namespace engine {
class TypeRegistry;
}

namespace Zarn {

// The level scene components (LevelScene, QNFsmController, QNFsmBroadcastEvent) and the
// level machines' game actions (category "Quillon"; QNVector2Distance under "Vector2").
void RegisterLevelTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
