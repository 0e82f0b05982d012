/*
 * Registers the effect components and the shader that links ZRVignetteComponent to
 * engine::DrawVignette. The component writes its parameters into a material, and the lambda here
 * reads them back under the same uniform names, so the two sides must change together. Materials
 * find the shader by kShaderName, the name the component's Start uses too.
 */
#include "game/levelscripts/effects/ZREffects.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/levelscripts/effects/ZRBloomComponent.h"
#include "game/levelscripts/effects/ZRSpriteRendererOffsetUV.h"
#include "game/levelscripts/effects/ZRVignetteComponent.h"

namespace Zarn {

void RegisterEffectTypes(engine::TypeRegistry& registry) {
  using ImageEffect::ZRBloomComponent;
  using ImageEffect::ZRVignetteComponent;
  registry.Register<ZRVignetteComponent>("ZRVignetteComponent").Base<engine::Component>();
  registry.Register<ZRBloomComponent>("ZRBloomComponent").Base<engine::Component>();
  registry.Register<ZRSpriteRendererOffsetUV>("ZRSpriteRendererOffsetUV").Base<engine::Component>();

  // The vignette shader: colour, centre in image coordinates, (intensity, smoothness).
  engine::Shaders::Register(std::string(ZRVignetteComponent::kShaderName),
                            [](engine::DrawList& image, const engine::Material& m) {
                              using U = ZRVignetteComponent::Uniforms;
                              // Only x and y of each vector carry data. The order of the settings,
                              // intensity then smoothness, must match what OnRenderImage packs.
                              const glm::vec4 centre = m.GetVector(U::_Vignette_Center);
                              const glm::vec4 settings = m.GetVector(U::_Vignette_Settings);
                              engine::DrawVignette(image, m.GetColor(U::_Vignette_Color), glm::vec2(centre),
                                                   settings.x, settings.y);
                            });
}

}  // namespace Zarn
