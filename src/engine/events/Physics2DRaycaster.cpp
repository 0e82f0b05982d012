/*
 * Turns a pointer position into a ray through the camera on the same object and appends a result
 * for each collider hit. Raycast adds to the list it is given without clearing it, so hits from
 * earlier raycasters stay.
 */
#include "engine/events/Physics2DRaycaster.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void Physics2DRaycaster::Describe(FieldVisitor& v) {
  BaseRaycaster::Describe(v);
  v.Field("maxRayIntersections", m_maxRayIntersections);
}

Camera* Physics2DRaycaster::eventCamera() const { return GetComponent<Camera>(); }

std::uint32_t Physics2DRaycaster::finalEventMask() const {
  const Camera* cam = eventCamera();
  // A culling mask of 0110 and an event mask of 0011 leave 0010.
  return cam ? (std::uint32_t(cam->cullingMask()) & m_eventMask) : m_eventMask;
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
  Camera* cam = eventCamera();
  if (!cam || !cam->isActiveAndEnabled()) return;
  const glm::vec2 p = eventData.position;
  if (!cam->pixelRect().Contains(p)) return;
  const float near = cam->nearClipPlane();
  const float reach = cam->farClipPlane() - near;
  if (reach <= 0.f) return;
  const glm::vec3 origin = cam->ScreenToWorldPoint(glm::vec3(p, near));
  const glm::vec3 direction(0.f, 0.f, 1.f);  // orthographic cameras look along +z
  m_hits.clear();
  // A large count stands for "no limit".
  const int maxCount = m_maxRayIntersections > 0 ? m_maxRayIntersections : (1 << 30);
  Physics2D::GetRayIntersectionAll(origin, direction, m_hits, reach, maxCount, finalEventMask());
  for (const RaycastHit2D& hit : m_hits) {
    Collider2D* collider = hit.collider;
    if (!collider || !collider->gameObject()) continue;
    RaycastResult r;
    r.gameObject = collider->gameObject();
    r.module = this;
    // The ray starts on the near plane, so near is added back: a near plane at 0.3 and a hit at
    // 9.7 give 10 from the camera.
    r.distance = hit.distance + near;
    // Continues from the hits already listed, which keeps ties in casting order.
    r.index = float(out.size());
    if (const Renderer* renderer = collider->GetComponent<Renderer>()) {
      r.sortingLayer = renderer->sortingLayerID();
      r.sortingOrder = renderer->sortingOrder();
    }
    r.worldPosition = origin + direction * hit.distance;
    r.worldNormal = glm::vec3(hit.normal, 0.f);
    r.screenPosition = p;
    out.push_back(r);
  }
  m_hits.clear();
}

}  // namespace engine
