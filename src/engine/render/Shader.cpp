/*
 * Maps shader names to functions and runs them for post effects. Blit looks up the material's
 * shader through Find and passes it the draw list and the material. Reset empties both the
 * functions and the record of missing names, so a missing name can be reported again.
 */
#include "engine/render/Shader.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/render/Material.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kShadersReset = RegisterReset("engine::Shaders", ResetStage::Engine, &Shaders::Reset, 6);

namespace {

struct ShaderTable {
  std::map<std::string, Shaders::Function, std::less<>> byName;
  std::set<std::string, std::less<>> reported;
};

ShaderTable& ShaderTableOf() {
  static ShaderTable table;
  return table;
}

}  // namespace

// Registering a name again replaces its earlier function.
void Shaders::Register(std::string name, Function fn) { ShaderTableOf().byName[std::move(name)] = std::move(fn); }

bool Shaders::Exists(std::string_view name) { return Find(name) != nullptr; }

const Shaders::Function* Shaders::Find(std::string_view name) {
  // std::less<> lets the map search by string_view without building a string.
  const auto it = ShaderTableOf().byName.find(name);
  return it == ShaderTableOf().byName.end() ? nullptr : &it->second;
}

void Shaders::Reset() { ShaderTableOf() = ShaderTable{}; }

void Graphics::Blit(DrawList& image, const Material& material) {
  if (const Shaders::Function* fn = Shaders::Find(material.shader())) {
    (*fn)(image, material);
    return;
  }
  if (ShaderTableOf().reported.insert(material.shader()).second)
    LogWarning("Graphics.Blit: no shader \"" + material.shader() + "\"; the image is copied unchanged");
}

}  // namespace engine
