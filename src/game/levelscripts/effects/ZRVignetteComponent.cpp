/*
 * Feeds the vignette shader from a camera component. Awake limits the authored values, Start finds
 * the camera and builds the material, and OnRenderImage then projects the centre, fills the
 * uniforms and blits the image through the material.
 */
#include "game/levelscripts/effects/ZRVignetteComponent.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shader.h"

namespace Zarn::ImageEffect {

void ZRVignetteComponent::SetIntensity(float value) { m_Intensity = std::clamp(value, kMinIntensity, kMaxIntensity); }

void ZRVignetteComponent::Awake() {
  // One vignette per camera object: a second one would darken the image twice.
  for (auto* other : GetComponents<ZRVignetteComponent>()) {
    if (other != this) {
      engine::LogWarning("ZRVignetteComponent: \"" + gameObject()->name() + "\" already has one; this one is disabled");
      setEnabled(false);
      return;
    }
  }
  // Authored values keep to the editor's ranges.
  SetIntensity(m_Intensity);
  // m_Smooth has no setter, so this is the one place that limits it.
  m_Smooth = std::clamp(m_Smooth, 0.f, kMaxSmooth);
}

void ZRVignetteComponent::Start() {
  m_Camera = GetComponent<engine::Camera>();
  m_Material = std::make_shared<engine::Material>(std::string(kShaderName));
}

void ZRVignetteComponent::OnRenderImage(engine::DrawList& image) {
  if (!m_Camera || !m_Material) return;  // not started yet: the image passes unchanged
  const int w = image.imageWidth(), h = image.imageHeight();
  // An empty image would make the divisions below divide by zero.
  if (w <= 0 || h <= 0) return;
  const glm::vec3 screen = m_Camera->WorldToScreenPoint(glm::vec3(m_CenterPos, 0.f));
  // On a 1280 by 720 image, a screen point of (640, 180) becomes (0.5, 0.25).
  m_uvPos = glm::vec2(screen.x / float(w), screen.y / float(h));
  // The uniforms are rewritten for every image, so a changed centre, colour or intensity shows at
  // the next draw.
  m_Material->SetColor(Uniforms::_Vignette_Color, m_Color);
  m_Material->SetVector(Uniforms::_Vignette_Center, glm::vec4(m_uvPos, 0.f, 0.f));
  m_Material->SetVector(Uniforms::_Vignette_Settings, glm::vec4(m_Intensity, m_Smooth, 0.f, 0.f));
  engine::Graphics::Blit(image, *m_Material);
}

void ZRVignetteComponent::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_Color", m_Color);
  v.Field("m_CenterPos", m_CenterPos);
  v.Field("m_Intensity", m_Intensity);
  v.Field("m_Smooth", m_Smooth);
}

}  // namespace Zarn::ImageEffect
