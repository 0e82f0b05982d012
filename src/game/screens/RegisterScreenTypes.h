#pragma once
// Registers the menu screens' component types: the title screen, the level select (cards,
// info box, bookmark), the achievement screens and their cells, the more-games box and the
// scene link of the first-run intro.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterScreenTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
