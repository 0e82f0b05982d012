/*
 * Looks up named parameters without adding missing ones, and holds the shared default material,
 * created on the first call.
 */
#include "engine/render/Material.h"

namespace engine {

glm::vec4 Material::GetVector(std::string_view name) const {
  const auto it = m_vectors.find(name);
  return it == m_vectors.end() ? glm::vec4(0.f) : it->second;
}

const std::shared_ptr<const Material>& Material::Default() {
  static const std::shared_ptr<const Material> material = std::make_shared<const Material>();
  return material;
}

}  // namespace engine
