#pragma once
// Material: the switches a renderer draws with, and the named parameters of a post effect.
//
// A material names its shader. Renderers use "Sprites/Default"; the switches the game uses are
// built in (greyscale drawing, an offset of the main texture's coordinates, additive blending).
// Post-effect shaders are functions registered by name (Shader.h) that read the material's
// vector and colour properties, which is how an image effect hands its parameters over.
//
// Renderers share a material until someone asks for their own copy (Renderer::material()), so
// changing one renderer's switches does not change another's.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material {
public:
  static constexpr std::string_view kDefaultShader = "Sprites/Default";

  explicit Material(std::string shader = std::string(kDefaultShader)) : m_shader(std::move(shader)) {}

  const std::string& shader() const { return m_shader; }
  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  bool greyscale() const { return m_greyscale; }
  void setGreyscale(bool on) { m_greyscale = on; }
  bool additive() const { return m_additive; }
  void setAdditive(bool on) { m_additive = on; }

  // Offset of the main texture's coordinates, in texture widths and heights; the picture
  // wraps around (a scrolling texture).
  glm::vec2 mainTextureOffset() const { return m_offset; }
  void setMainTextureOffset(glm::vec2 offset) { m_offset = offset; }

  // Named parameters. Reading an unset name answers zero.
  void SetVector(std::string_view name, glm::vec4 value) { m_vectors[std::string(name)] = value; }
  void SetColor(std::string_view name, glm::vec4 value) { SetVector(name, value); }
  void SetFloat(std::string_view name, float value) { SetVector(name, glm::vec4(value, 0.f, 0.f, 0.f)); }
  glm::vec4 GetVector(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }
  float GetFloat(std::string_view name) const { return GetVector(name).x; }
  bool HasProperty(std::string_view name) const { return m_vectors.find(name) != m_vectors.end(); }

  // The one material every renderer starts with; never changed in place.
  static const std::shared_ptr<const Material>& Default();

private:
  std::string m_shader;
  std::string m_name;
  bool m_greyscale = false;
  bool m_additive = false;
  glm::vec2 m_offset{0.f};
  std::map<std::string, glm::vec4, std::less<>> m_vectors;
};

}  // namespace engine
