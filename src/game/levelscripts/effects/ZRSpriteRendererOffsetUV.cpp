/*
 * Scrolls a texture by adding to an offset each frame and writing it to the material taken in
 * Awake. Without a renderer the material stays null and nothing is drawn differently.
 */
#include "game/levelscripts/effects/ZRSpriteRendererOffsetUV.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Time.h"
#include "engine/render/Renderer.h"

namespace Zarn {

void ZRSpriteRendererOffsetUV::Awake() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) {
    engine::LogWarning("ZRSpriteRendererOffsetUV: \"" + gameObject()->name() + "\" has no renderer to scroll");
    return;
  }
  m_Material = renderer->materialInstance();
}

void ZRSpriteRendererOffsetUV::Update() {
  // Scaling by frame time keeps the pace independent of frame rate: at speed 0.5 the offset wraps
  // about every 2 seconds.
  m_UVOffset += glm::vec2(m_SpeedX, m_SpeedY) * engine::Time::deltaTime();
  // One step back per frame is enough at any sane speed; values below 0 are left alone.
  if (m_UVOffset.x > 1.f) m_UVOffset.x -= 1.f;
  if (m_UVOffset.y > 1.f) m_UVOffset.y -= 1.f;
  if (m_Material) m_Material->setMainTextureOffset(m_UVOffset);
}

void ZRSpriteRendererOffsetUV::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_SpeedX", m_SpeedX);
  v.Field("m_SpeedY", m_SpeedY);
}

}  // namespace Zarn
