/*
 * Supplies the sprite-dependent parts of a graphic: which texture to bind, which quad to build and
 * what size to prefer. All of them go through activeSprite, so a changed sprite affects texture,
 * uv and size together. Without a sprite the quad fills the whole rectangle and the preferred size
 * is zero.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Describe(FieldVisitor& v) {
  Graphic::Describe(v);
  v.Field("sprite", m_sprite);
  v.Field("preserveAspect", m_preserveAspect);
}

std::shared_ptr<Sprite> Image::activeSprite() const {
  if (m_overrideSprite) return m_overrideSprite;
  // A sprite set from code wins over the asset even when it is null, which leaves a solid colour.
  return m_useLoaded ? m_spriteOverrideLoaded : m_sprite.get();
}

std::shared_ptr<const Texture> Image::mainTexture() const {
  std::shared_ptr<Sprite> s = activeSprite();
  return s ? std::shared_ptr<const Texture>(s->texture()) : nullptr;
}

float Image::preferredWidth() {
  std::shared_ptr<Sprite> s = activeSprite();
  return s ? s->rect().width : 0.f;
}

float Image::preferredHeight() {
  std::shared_ptr<Sprite> s = activeSprite();
  return s ? s->rect().height : 0.f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  std::shared_ptr<Sprite> s = activeSprite();
  if (!rt || !s) return;
  // Joining the anchors makes the size delta the full size instead of an addition to the parent's
  // stretch.
  rt->setAnchorMax(rt->anchorMin());
  rt->setSizeDelta(s->rect().size());
}

void Image::OnPopulateMesh(std::vector<UIVertex>& out) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  std::shared_ptr<Sprite> s = activeSprite();
  if (!s) {
    AddQuad(out, r, {0.f, 0.f}, {1.f, 1.f});
    return;
  }
  if (m_preserveAspect && s->rect().width > 0.f && s->rect().height > 0.f && r.width > 0.f && r.height > 0.f) {
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    const glm::vec2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      // A square sprite in a 200 by 100 rectangle gets w = 100; with pivot 0.5, x moves by 50.
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  AddQuad(out, r, s->uvMin(), s->uvMax());
}

}  // namespace engine
