#pragma once
// Registration of the image and texture effects: the component types and the vignette shader.
namespace engine {
class TypeRegistry;
}

namespace Zarn {

// ZRVignetteComponent, ZRBloomComponent, ZRSpriteRendererOffsetUV, and the shader
// "Hidden/ZRVignetteShader". Safe to call more than once.
void RegisterEffectTypes(engine::TypeRegistry& registry);

}  // namespace Zarn
