/*
 * Keeps a process-wide list of enabled cameras and maps points between world, viewport and screen
 * space. OnEnable and OnDisable maintain the list, and main and allCameras answer from it. World
 * mappings go through CurrentView, which rebuilds its matrices only after the transform has moved
 * or turned. Pixel sizes are read from Screen on each call, so a resize leaves nothing stale here.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// The pointers are not owned: OnDisable and the destructor both take a camera out, so no destroyed
// one stays listed.
struct CameraList {
  std::vector<Camera*> enabled;  // in enabling order
  std::uint64_t nextOrder = 1;
};

CameraList& Cameras() {
  static CameraList* list = new CameraList;  // never destroyed: cameras may outlive statics
  return *list;
}

void Forget(Camera* c) { std::erase(Cameras().enabled, c); }

constexpr EnumEntry kClearFlags[] = {{"SolidColor", int(CameraClearFlags::SolidColor)},
                                     {"Depth", int(CameraClearFlags::Depth)},
                                     {"Nothing", int(CameraClearFlags::Nothing)}};

}  // namespace

Camera::Camera() = default;
Camera::~Camera() { Forget(this); }

Camera* Camera::main() {
  for (Camera* c : Cameras().enabled)
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Cameras().enabled;
  // Sorts a copy, because main() relies on the list itself staying in enabling order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
  return out;
}

void Camera::OnEnable() {
  // Removing first keeps a camera listed once even if it is enabled twice; it then moves to the
  // end.
  Forget(this);
  Cameras().enabled.push_back(this);
  m_enableOrder = Cameras().nextOrder++;
}

void Camera::OnDisable() { Forget(this); }

Rect Camera::pixelRect() const {
  const float w = float(Screen::width());
  const float h = float(Screen::height());
  return Rect{m_viewport.x * w, m_viewport.y * h, m_viewport.z * w, m_viewport.w * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // A rect without height gives 1 instead of dividing by zero.
  return r.height > 0.f ? r.width / r.height : 1.f;
}

const Camera::View& Camera::CurrentView() const {
  const Transform* t = transform();
  const glm::vec3 position = t->position();
  const float rotation = t->rotation();
  // Scale is not compared because the matrices leave it out.
  if (!m_view.kept || position != m_view.position || rotation != m_view.rotation) {
    glm::mat4 cam = glm::translate(glm::mat4(1.f), position);
    cam = glm::rotate(cam, glm::radians(rotation), glm::vec3(0, 0, 1));
    m_view.toCamera = glm::inverse(cam);
    m_view.toWorld = glm::inverse(m_view.toCamera);
    m_view.position = position;
    m_view.rotation = rotation;
    m_view.kept = true;
  }
  return m_view;
}

glm::mat4 Camera::worldToCameraMatrix() const { return CurrentView().toCamera; }

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec3 c = MapPoint(CurrentView().toCamera, world);
  const float hw = halfWidth();
  const float hh = halfHeight();
  // Maps -half..+half to 0..1: with half width 10, camera-space x = 5 gives (0.5 + 1) * 0.5 =
  // 0.75. A view without extent answers the middle, 0.5.
  return {hw != 0.f ? (c.x / hw + 1.f) * 0.5f : 0.5f, hh != 0.f ? (c.y / hh + 1.f) * 0.5f : 0.5f, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  // Undoes WorldToViewportPoint: x = 0.75 with half width 10 becomes 0.5 * 10 = 5 before toWorld
  // is applied.
  const glm::vec4 c((viewport.x * 2.f - 1.f) * halfWidth(), (viewport.y * 2.f - 1.f) * halfHeight(), viewport.z, 1.f);
  return glm::vec3(CurrentView().toWorld * c);
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 s) const {
  const Rect r = pixelRect();
  // For a rect starting at x = 400 and 800 wide, screen x = 600 gives 0.25. An axis without extent
  // answers 0.
  return {r.width != 0.f ? (s.x - r.x) / r.width : 0.f, r.height != 0.f ? (s.y - r.y) / r.height : 0.f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("orthographic", m_orthographic);
  v.Field("orthographicSize", m_orthographicSize);
  v.Field("nearClipPlane", m_near);
  v.Field("farClipPlane", m_far);
  v.Field("depth", m_depth);
  v.Field("backgroundColor", m_clearColor);
  v.Enum("clearFlags", m_clearFlags, kClearFlags);
  v.Field("cullingMask", m_cullingMask);
  v.Field("rect", m_viewport);
}

}  // namespace engine
