/*
 * Ties collider components to the Box2D fixtures that stand for them. OnEnable registers the
 * collider with the world of its scene, and m_link stays set until it is removed. While linked,
 * setters store their value and have the world rebuild the shape, and the queries read the
 * fixtures. Without a link, setters only store, and the point and bounds queries return false.
 * Derived types supply just the local geometry.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonPieces.h"
#include "engine/physics/detail/World.h"

namespace engine {

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  // Normally OnDisable has unlinked it already; a collider torn down without its callbacks
  // leaves quietly, since it cannot be handed to anybody's exit any more.
  if (m_link) m_link->world->RemoveCollider(*this, true);
}

// Setters must store the new value before calling this, so that the rebuild sees it.
void Collider2D::ShapeChanged() {
  if (m_link) m_link->world->Rebuild(*m_link);
}

void Collider2D::setOffset(glm::vec2 offset) {
  m_offset = offset;
  ShapeChanged();
}
void Collider2D::setIsTrigger(bool trigger) {
  m_isTrigger = trigger;
  ShapeChanged();
}
void Collider2D::setFriction(float friction) {
  m_friction = friction;
  ShapeChanged();
}
void Collider2D::setBounciness(float bounciness) {
  m_bounciness = bounciness;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // A linked collider reports the body it is registered with; the search through the parents
  // serves only unlinked ones.
  if (m_link) return m_link->rigidbody ? m_link->rigidbody->rigidbody : nullptr;
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
  if (!m_link) return false;
  for (b2Fixture* f : m_link->fixtures)
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

bool Collider2D::GetBounds(glm::vec2& min, glm::vec2& max) const {
  if (!m_link || m_link->fixtures.empty()) return false;
  // Starts from a real fixture, not an empty box: a zero box would stretch a shape spanning 5 to 6
  // into 0 to 6.
  b2AABB box = m_link->fixtures.front()->GetAABB(0);
  for (b2Fixture* f : m_link->fixtures) box.Combine(f->GetAABB(0));
  min = glm::vec2(box.lowerBound.x, box.lowerBound.y);
  max = glm::vec2(box.upperBound.x, box.upperBound.y);
  return true;
}

void Collider2D::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("offset", m_offset);
  v.Field("isTrigger", m_isTrigger);
  v.Field("friction", m_friction);
  v.Field("bounciness", m_bounciness);
}

void Collider2D::OnEnable() {
  const Scene scene = gameObject()->scene();
  // The link check prevents a second registration. Each registration takes a new order number, so
  // a re-enabled collider comes after the others when query hits tie.
  if (!scene.isLoaded() || m_link) return;
  physics_detail::WorldForObjectsOf(scene)->AddCollider(*this, physics_detail::NextColliderOrder());
}

void Collider2D::OnDisable() {
  if (m_link) m_link->world->RemoveCollider(*this);
}

// --- shapes -------------------------------------------------------------------------------

void BoxCollider2D::setSize(glm::vec2 size) {
  m_size = size;
  ShapeChanged();
}

Collider2D::LocalShape BoxCollider2D::BuildLocalShape() const {
  LocalShape s;
  // Taking absolute values keeps the corners counter-clockwise: a size of (-2, 1) gives halves (1,
  // 0.5), the same box as (2, 1).
  const glm::vec2 h = glm::abs(m_size) * 0.5f, o = offset();
  s.polygons.push_back({o + glm::vec2(-h.x, -h.y), o + glm::vec2(h.x, -h.y), o + glm::vec2(h.x, h.y),
                        o + glm::vec2(-h.x, h.y)});
  return s;
}

void BoxCollider2D::Describe(FieldVisitor& v) {
  Collider2D::Describe(v);
  v.Field("size", m_size);
}

void CircleCollider2D::setRadius(float radius) {
  m_radius = radius;
  ShapeChanged();
}

Collider2D::LocalShape CircleCollider2D::BuildLocalShape() const {
  LocalShape s;
  s.circles.emplace_back(offset(), std::fabs(m_radius));
  return s;
}

void CircleCollider2D::Describe(FieldVisitor& v) {
  Collider2D::Describe(v);
  v.Field("radius", m_radius);
}

void PolygonCollider2D::setPoints(std::vector<glm::vec2> points) {
  m_points = std::move(points);
  ShapeChanged();
}

Collider2D::LocalShape PolygonCollider2D::BuildLocalShape() const {
  LocalShape s;
  std::vector<glm::vec2> pts = m_points;
  // The offset is added to a copy; shifting m_points itself would move the shape further with
  // every rebuild.
  for (glm::vec2& p : pts) p += offset();
  s.polygons = ConvexPieces(std::move(pts), b2_maxPolygonVertices);
  return s;
}

void PolygonCollider2D::Describe(FieldVisitor& v) {
  Collider2D::Describe(v);
  v.Field("points", m_points);
}

}  // namespace engine
