#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by a colour.
//
// Content: { "type": "SpriteRenderer", "sprite": "Sample/red_square", "color": [1,1,1,1],
//            "flipX": false, "flipY": false, "sortingLayerName": "Default", "sortingOrder": 0,
//            "greyscale": false }
// Code may also hand it a sprite object (an atlas sprite): setSprite(sprite) wins over the path.
// The material's main-texture offset scrolls the picture inside the sprite's rectangle,
// wrapping around (the quad is cut at the seam, so it works on atlas sprites too).
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
  // The sprite drawn: the one set from code, else the one the content path names.
  std::shared_ptr<Sprite> sprite() const;
  void setSprite(std::shared_ptr<Sprite> sprite) { m_spriteOverride = std::move(sprite); }
  void setSpritePath(std::string path) {
    m_spriteOverride.reset();
    m_sprite.setPath(std::move(path));
  }

  glm::vec4 color() const { return m_color; }
  void setColor(glm::vec4 c) { m_color = c; }
  bool flipX() const { return m_flipX; }
  void setFlipX(bool on) { m_flipX = on; }
  bool flipY() const { return m_flipY; }
  void setFlipY(bool on) { m_flipY = on; }

  bool GetWorldBounds(glm::vec2& min, glm::vec2& max) const override;
  void Emit(RenderContext& context) const override;
  void Describe(FieldVisitor& v) override;

private:
  AssetRef<Sprite> m_sprite;
  std::shared_ptr<Sprite> m_spriteOverride;
  glm::vec4 m_color{1.f};
  bool m_flipX = false;
  bool m_flipY = false;
};

// Splits the unit square [0,1]² of a quad at the seams of a wrapped texture offset: each piece
// is (quad fraction min, quad fraction max, texture fraction min, texture fraction max), with
// fractions measured from the sprite's bottom-left corner. One piece when the offset is whole.
struct WrapPiece {
  glm::vec2 quadMin, quadMax, texMin, texMax;
};
std::vector<WrapPiece> SplitWrapped(glm::vec2 offset);

}  // namespace engine
