#pragma once
// The UI widgets' component types and the methods content may bind to.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterWidgetTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
