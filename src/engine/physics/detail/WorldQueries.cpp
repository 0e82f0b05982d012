// The world's point and ray queries.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/World.h"

namespace engine::physics_detail {

// Appends the colliders under `point` in two stages: Box2D's box query proposes fixtures, then
// TestPoint decides on the exact shape. The callback returns true on each path, so overlapping
// colliders are all visited.
void World::QueryPoint(glm::vec2 point, std::uint32_t mask, std::vector<ColliderLink*>& out) {
  // Entries already in `out` belong to the caller; the duplicate check below looks only at what
  // this call adds.
  const std::size_t first = out.size();
  const b2Vec2 p(point.x, point.y);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  QueryAABB(m_world, box, [&](b2Fixture* f) {
    ColliderLink* link = LinkOf(f);
    if (!link || !((mask >> link->collider->gameObject()->layer()) & 1u)) return true;
    // A collider can own several fixtures, and one that is already listed needs no second shape
    // test.
    if (std::find(out.begin() + std::ptrdiff_t(first), out.end(), link) != out.end()) return true;
    if (f->TestPoint(p)) out.push_back(link);
    return true;
  });
}

// Treats each collider as a flat shape lying at its transform's z and tests the point where the
// ray crosses that plane. With origin z -10, dir (0, 0, 2) and a collider at z 0, t is 5 and the
// distance 10.
void World::QueryRay3D(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t mask,
                       std::vector<std::pair<RaycastHit2D, std::uint64_t>>& out) {
  const float length = glm::length(dir);
  // The negated test also turns away a NaN length. A ray almost parallel to the planes is dropped
  // because the division by dir.z below would blow up.
  if (!(length > 0.f) || std::fabs(dir.z) < 1e-6f * length) return;
  for (const auto& link : m_colliders) {
    Collider2D* c = link->collider;
    if (!((mask >> c->gameObject()->layer()) & 1u)) continue;
    const float z = c->transform()->position().z;
    const float t = (z - origin.z) / dir.z;
    // `dir` need not be normalized, so t counts in lengths of `dir` and must be scaled before it
    // is compared with maxDistance.
    if (t < 0.f || t * length > maxDistance) continue;
    const glm::vec3 hit = origin + dir * t;
    for (b2Fixture* f : link->fixtures)
      if (f->TestPoint(b2Vec2(hit.x, hit.y))) {
        RaycastHit2D h;
        h.collider = c;
        h.point = glm::vec2(hit);
        h.distance = t * length;
        h.fraction = maxDistance > 0.f ? h.distance / maxDistance : 0.f;
        out.emplace_back(h, link->order);
        // One hit per collider is enough: its fixtures share the same plane, hence the same point.
        break;
      }
  }
}

void World::QueryRay2D(glm::vec2 origin, glm::vec2 dir, float distance, std::uint32_t mask,
                       std::vector<std::pair<RaycastHit2D, std::uint64_t>>& out) {
  const float length = glm::length(dir);
  if (!(length > 0.f) || !(distance > 0.f)) return;
  // Keeps `end` finite when the caller passes an infinite distance. Hit fractions and distances
  // are then both based on this clamped length.
  distance = std::min(distance, 1e6f);
  const glm::vec2 end = origin + dir / length * distance;
  struct Callback : b2RayCastCallback {
    std::uint32_t mask;
    float distance;
    std::vector<std::pair<RaycastHit2D, std::uint64_t>>* out;
    std::size_t first;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      ColliderLink* link = LinkOf(f);
      // To Box2D, -1 means ignore this fixture and continue, while 1 continues without shortening
      // the ray.
      if (!link || !((mask >> link->collider->gameObject()->layer()) & 1u)) return -1.f;
      // Box2D reports fixtures in no promised order, so a later one of the same collider may be
      // nearer; it then overwrites the stored hit instead of adding another.
      for (std::size_t i = first; i < out->size(); ++i)
        if ((*out)[i].first.collider == link->collider) {
          if (fraction < (*out)[i].first.fraction) {
            (*out)[i].first.fraction = fraction;
            (*out)[i].first.distance = fraction * distance;
            (*out)[i].first.point = glm::vec2(point.x, point.y);
            (*out)[i].first.normal = glm::vec2(normal.x, normal.y);
          }
          return 1.f;
        }
      RaycastHit2D h;
      h.collider = link->collider;
      h.point = glm::vec2(point.x, point.y);
      h.normal = glm::vec2(normal.x, normal.y);
      h.fraction = fraction;
      h.distance = fraction * distance;
      out->emplace_back(h, link->order);
      return 1.f;  // keep going: every hit is wanted
    }
  } cb;
  cb.mask = mask;
  cb.distance = distance;
  cb.out = &out;
  cb.first = out.size();
  m_world.RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
}

}  // namespace engine::physics_detail
