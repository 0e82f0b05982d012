#pragma once
// 2D colliders: the shapes of an object for contacts, triggers and point/ray queries.
//
// A collider belongs to the nearest enabled Rigidbody2D on its object or a parent; without
// one it is a static shape that follows its transform. Shapes are given in the object's
// local space (offset, size, radius, points) and take its transform's rotation and scale.
//
// Content:
//   { "type": "BoxCollider2D", "offset": [0, 0], "size": [1, 1], "isTrigger": false }
//   { "type": "CircleCollider2D", "radius": 0.5 }
//   { "type": "PolygonCollider2D", "points": [[0,0], [1,0], [0,1]] }
// plus "friction" (0.4) and "bounciness" (0) on every kind. A polygon may be concave or have
// more than eight points; it is cut into triangles. A shape without area (a zero size, fewer
// than three distinct points) takes part in nothing and is logged once.
//
// Callbacks (Component.h), raised after the physics step, to every component of the
// collider's object and of its rigidbody's object:
//   OnTriggerEnter2D / OnTriggerExit2D (other collider): when two colliders start or stop
//     overlapping, at least one a trigger and at least one with a rigidbody of any kind.
//     Disabling, deactivating or destroying a collider raises the exits of its overlaps at
//     that moment (the collider is still whole then).
//   OnCollisionEnter2D (Collision2D): when two solid colliders start touching; one of them
//     must belong to a dynamic body.
// The layer collision matrix (Physics2D.h) filters both.
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody2D;
namespace physics_detail {
class World;
struct ColliderLink;
}  // namespace physics_detail

class Collider2D : public Component {
public:
  Collider2D();
  ~Collider2D() override;

  glm::vec2 offset() const { return m_offset; }
  void setOffset(glm::vec2 offset);
  bool isTrigger() const { return m_isTrigger; }
  void setIsTrigger(bool trigger);
  float friction() const { return m_friction; }
  void setFriction(float friction);
  float bounciness() const { return m_bounciness; }
  void setBounciness(float bounciness);

  // The rigidbody the collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside the shape (as of the last physics sync).
  bool OverlapPoint(glm::vec2 point) const;
  // World-space bounds of the shape; false when it has no shape in the world.
  bool GetBounds(glm::vec2& min, glm::vec2& max) const;

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // The shape in the object's local space: convex pieces (counter-clockwise polygons) and
  // circles. Derived types fill it.
  struct LocalShape {
    std::vector<std::vector<glm::vec2>> polygons;
    std::vector<std::pair<glm::vec2, float>> circles;  // centre, radius
  };
  virtual LocalShape BuildLocalShape() const = 0;

protected:
  // Derived setters call this when the shape changed.
  void ShapeChanged();

private:
  friend class physics_detail::World;
  glm::vec2 m_offset{0.f};
  bool m_isTrigger = false;
  float m_friction = 0.4f;
  float m_bounciness = 0.f;
  physics_detail::ColliderLink* m_link = nullptr;  // set while registered with a world
};

class BoxCollider2D : public Collider2D {
public:
  glm::vec2 size() const { return m_size; }
  void setSize(glm::vec2 size);
  LocalShape BuildLocalShape() const override;
  void Describe(FieldVisitor& v) override;

private:
  glm::vec2 m_size{1.f};
};

class CircleCollider2D : public Collider2D {
public:
  float radius() const { return m_radius; }
  void setRadius(float radius);
  LocalShape BuildLocalShape() const override;
  void Describe(FieldVisitor& v) override;

private:
  float m_radius = 0.5f;
};

class PolygonCollider2D : public Collider2D {
public:
  const std::vector<glm::vec2>& points() const { return m_points; }
  void setPoints(std::vector<glm::vec2> points);
  LocalShape BuildLocalShape() const override;
  void Describe(FieldVisitor& v) override;

private:
  // A unit square until content says otherwise.
  std::vector<glm::vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

struct ContactPoint2D {
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};  // from this collider towards the other
};

// What OnCollisionEnter2D receives. Pointers are valid for the callback only.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, may be null
  Rigidbody2D* otherRigidbody = nullptr;
  glm::vec2 relativeVelocity{0.f};  // other's velocity minus own, at the first contact
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace engine
