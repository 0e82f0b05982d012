#pragma once
// The paged views' component types: ZRPageView, ZRPageIndicator, ZRUIFlippable,
// GKScroolPanel and GKscrollSon.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterPagerTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
