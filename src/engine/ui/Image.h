#pragma once
// Image: draws a sprite (or a solid colour without one) over its rectangle.
//
// overrideSprite, when set, is drawn instead of the sprite (toggle buttons swap pictures this
// way without losing the original). preserveAspect fits the picture inside the rectangle
// keeping its proportions, centred on the rectangle's pivot side the way the pivot says.
// Preferred size (layout groups, SetNativeSize) is the sprite's size in pixels.
//
// Content: {"type": "Image", "sprite": "UI/btn_ok", "color": [1,1,1,1], "preserveAspect": false,
//           "raycastTarget": true}
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
  std::shared_ptr<Sprite> sprite() const { return m_sprite.get(); }
  void setSprite(std::shared_ptr<Sprite> s) {
    m_spriteOverrideLoaded = std::move(s);
    m_useLoaded = true;
  }
  void setSpritePath(std::string path) {
    m_sprite.setPath(std::move(path));
    m_useLoaded = false;
  }
  std::shared_ptr<Sprite> overrideSprite() const { return m_overrideSprite; }
  void setOverrideSprite(std::shared_ptr<Sprite> s) { m_overrideSprite = std::move(s); }
  // What is drawn: the override sprite, else the sprite.
  std::shared_ptr<Sprite> activeSprite() const;
  bool preserveAspect() const { return m_preserveAspect; }
  void setPreserveAspect(bool on) { m_preserveAspect = on; }

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void OnPopulateMesh(std::vector<UIVertex>& vertices) override;
  std::shared_ptr<const Texture> mainTexture() const override;
  float preferredWidth() override;
  float preferredHeight() override;
  void Describe(FieldVisitor& v) override;

private:
  AssetRef<Sprite> m_sprite;
  std::shared_ptr<Sprite> m_spriteOverrideLoaded;  // a sprite set from code
  bool m_useLoaded = false;
  std::shared_ptr<Sprite> m_overrideSprite;
  bool m_preserveAspect = false;
};

}  // namespace engine
