#pragma once
// ZRVignetteComponent: darkens the border of its camera's image towards a colour, around a
// centre given in world space (a spotlight that can follow something in the level).
//
// After the camera has drawn, the centre is projected to the camera's screen and divided by
// the image size (m_uvPos), and the image goes through the "Hidden/ZRVignetteShader" material
// with the colour, the centre and (intensity, smoothness). The shader is registered by
// RegisterEffectTypes (ZREffects.h) and draws with engine::DrawVignette.
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Zarn::ImageEffect {

class ZRVignetteComponent : public engine::Component {
public:
  static constexpr std::string_view kShaderName = "Hidden/ZRVignetteShader";
  static constexpr float kMinIntensity = -0.01f;
  static constexpr float kMaxIntensity = 1.5f;
  static constexpr float kMaxSmooth = 0.1f;

  struct Uniforms {
    static constexpr std::string_view _Vignette_Color = "_Vignette_Color";
    static constexpr std::string_view _Vignette_Center = "_Vignette_Center";
    static constexpr std::string_view _Vignette_Settings = "_Vignette_Settings";
  };

  float Intensity() const { return m_Intensity; }
  void SetIntensity(float value);  // clamped to -0.01 .. 1.5
  glm::vec2 CenterPos() const { return m_CenterPos; }
  void SetCenterPos(glm::vec2 p) { m_CenterPos = p; }

  void Awake() override;
  void Start() override;
  void OnRenderImage(engine::DrawList& image) override;
  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<engine::Camera> m_Camera;
  std::shared_ptr<engine::Material> m_Material;
  glm::vec4 m_Color{0.f, 0.f, 0.f, 1.f};
  glm::vec2 m_CenterPos{0.f};
  float m_Intensity = 1.f;
  float m_Smooth = 0.01f;
  glm::vec2 m_uvPos{0.f};
};

}  // namespace Zarn::ImageEffect
