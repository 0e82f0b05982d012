#pragma once
// ZRSpriteRendererOffsetUV: scrolls the texture of the renderer on its object (water, clouds,
// conveyor belts). The offset grows by the speeds times the frame time and wraps back by one
// once past 1; the renderer draws the picture shifted by it, wrapping around.
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Zarn {

class ZRSpriteRendererOffsetUV : public engine::Component {
public:
  void SetSpeedX(float speed) { m_SpeedX = speed; }
  void SetSpeedY(float speed) { m_SpeedY = speed; }

  void Awake() override;
  void Update() override;
  void Describe(engine::FieldVisitor& v) override;

  float m_SpeedX = 0.f;  // texture widths per second
  float m_SpeedY = 0.f;
  std::shared_ptr<engine::Material> m_Material;  // the renderer's own instance
  glm::vec2 m_UVOffset{0.f};
};

}  // namespace Zarn
