/*
 * Turns a pixel rect on a texture into normalised texture coordinates, covering the whole 0 to 1
 * range when there is no texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

// A zero, negative or NaN pixelsPerUnit becomes the default, because worldSize() divides by it.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit)
    : m_name(std::move(name)),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0.f ? pixelsPerUnit : kDefaultPixelsPerUnit) {}

glm::vec2 Sprite::uvMin() const {
  if (!m_texture) return {0.f, 0.f};
  return {m_rect.x / float(m_texture->width()), m_rect.y / float(m_texture->height())};
}

glm::vec2 Sprite::uvMax() const {
  if (!m_texture) return {1.f, 1.f};
  return {m_rect.xMax() / float(m_texture->width()), m_rect.yMax() / float(m_texture->height())};
}

}  // namespace engine
