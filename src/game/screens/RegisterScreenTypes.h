#pragma once
// Registers the menu screens' component types: the title screen, the level select and the
// scene link of the first-run intro.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterScreenTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
