#pragma once
// Sprite: a rectangle of a texture with a pivot, drawn at 100 reference pixels per world unit
// unless it says otherwise.
//
// Resources: "UI/btn_next" loads Resources/UI/btn_next.png as a sprite covering the whole
// picture, pivot at its centre. Sprites of an atlas come from SpriteAtlas (SpriteAtlas.h).
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/Rect.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

namespace engine {

class Sprite : public Asset {
public:
  static constexpr float kDefaultPixelsPerUnit = 100.f;

  // `rect` is in texture pixels with the origin at the texture's top-left corner, y down.
  // `pivot` is a fraction of the rect from its bottom-left (0,0) to its top-right (1,1).
  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kDefaultPixelsPerUnit);

  const std::string& name() const { return m_name; }
  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  Rect rect() const { return m_rect; }
  glm::vec2 pivot() const { return m_pivot; }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }

  // Size in world units, and the local-space corners of the quad around the pivot.
  glm::vec2 worldSize() const { return m_rect.size() / m_pixelsPerUnit; }
  glm::vec2 localMin() const { return -m_pivot * worldSize(); }
  glm::vec2 localMax() const { return (glm::vec2(1.f) - m_pivot) * worldSize(); }

  // Texture coordinates of the rect's corners, normalised (0,0 top-left, 1,1 bottom-right).
  glm::vec2 uvMin() const;
  glm::vec2 uvMax() const;

private:
  std::string m_name;
  std::shared_ptr<Texture> m_texture;
  Rect m_rect;
  glm::vec2 m_pivot;
  float m_pixelsPerUnit;
};

}  // namespace engine
