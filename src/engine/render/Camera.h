#pragma once
// Camera: an orthographic camera component and its coordinate mapping.
//
// The camera looks along +z from its position (z = -10 by default),
// with its transform's position at the centre of the view and its z rotation turning the
// view. orthographicSize is half the view height in world units; the view width is
// height × aspect, aspect = pixelRect width / height (the whole screen by default, from
// Screen). World units are 100 reference pixels.
//
// Coordinate spaces:
//   screen     pixels, origin bottom-left, y up (Input, Screen); z = world distance from
//              the camera along its view axis
//   viewport   (0,0) bottom-left to (1,1) top-right of the camera's rect; z as for screen
//   world      the scene's space
//
// Camera::main() is the first enabled camera whose object is tagged "MainCamera".
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/platform/Rect.h"

namespace engine {

enum class CameraClearFlags { SolidColor,
                              Depth,
                              Nothing };

class Camera : public Component {
public:
  Camera();
  ~Camera() override;

  static Camera* main();
  // Enabled cameras on active objects, in ascending depth (ties: enabling order).
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return m_orthographic; }
  void setOrthographic(bool on) { m_orthographic = on; }  // only orthographic projection is drawn
  float orthographicSize() const { return m_orthographicSize; }
  void setOrthographicSize(float size) { m_orthographicSize = size; }
  float nearClipPlane() const { return m_near; }
  void setNearClipPlane(float d) { m_near = d; }
  float farClipPlane() const { return m_far; }
  void setFarClipPlane(float d) { m_far = d; }
  float depth() const { return m_depth; }
  void setDepth(float d) { m_depth = d; }
  glm::vec4 backgroundColor() const { return m_clearColor; }
  void setBackgroundColor(glm::vec4 c) { m_clearColor = c; }
  CameraClearFlags clearFlags() const { return m_clearFlags; }
  void setClearFlags(CameraClearFlags f) { m_clearFlags = f; }
  int cullingMask() const { return m_cullingMask; }  // bit per layer
  void setCullingMask(int mask) { m_cullingMask = mask; }
  // Normalized viewport rect on the screen (0..1).
  Rect rect() const { return Rect{m_viewport.x, m_viewport.y, m_viewport.z, m_viewport.w}; }
  void setRect(Rect r) { m_viewport = glm::vec4(r.x, r.y, r.width, r.height); }

  // The viewport rect in screen pixels.
  Rect pixelRect() const;
  float aspect() const;
  // Half extents of the view in world units.
  float halfHeight() const { return m_orthographicSize; }
  float halfWidth() const { return m_orthographicSize * aspect(); }

  // World -> camera space (inverse of the camera's transform without scale).
  glm::mat4 worldToCameraMatrix() const;

  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  bool m_orthographic = true;
  float m_orthographicSize = 5.f;
  float m_near = 0.3f;
  float m_far = 1000.f;
  float m_depth = 0.f;
  // The view matrix and its inverse for the placement they were worked out for; every point
  // mapped through the camera asks for them, and the camera rarely moves.
  struct View {
    glm::vec3 position{0.f};
    float rotation = 0.f;
    glm::mat4 toCamera{1.f};
    glm::mat4 toWorld{1.f};
    bool kept = false;
  };
  mutable View m_view;
  const View& CurrentView() const;
  glm::vec4 m_clearColor{0.19f, 0.30f, 0.47f, 1.f};
  CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
  int m_cullingMask = -1;
  glm::vec4 m_viewport{0.f, 0.f, 1.f, 1.f};  // x, y, width, height of the normalized rect
  std::uint64_t m_enableOrder = 0;
};

}  // namespace engine
