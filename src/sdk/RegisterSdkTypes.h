#pragma once
// The SDK layer's component types that content may name.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

void RegisterSdkTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
