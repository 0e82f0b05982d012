#pragma once
// Rigidbody2D: puts its object (and the colliders on it and below it) under the physics
// simulation.
//
//   Dynamic    moved by gravity, velocity and contacts; writes its transform after each step.
//              Moving the transform from code teleports the body.
//   Kinematic  moves only by its velocity or by its transform; pushes dynamic bodies, is not
//              pushed.
//   Static     never moves by itself; follows its transform.
//
// Content: { "type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1, "mass": 1,
//            "drag": 0, "angularDrag": 0.05, "freezeRotation": false,
//            "velocity": [0, 0], "angularVelocity": 0 }
// Units: world units (100 reference pixels), seconds, degrees.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

namespace physics_detail {
class World;
struct BodyLink;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic,
                             Kinematic,
                             Static };
enum class ForceMode2D { Force,
                         Impulse };

class Rigidbody2D : public Component {
public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return m_bodyType; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }

  float gravityScale() const { return m_gravityScale; }
  void setGravityScale(float scale);
  float mass() const { return m_mass; }
  void setMass(float mass);  // kg; non-positive masses are refused with a log line
  float drag() const { return m_drag; }
  void setDrag(float drag);
  float angularDrag() const { return m_angularDrag; }
  void setAngularDrag(float drag);
  bool freezeRotation() const { return m_freezeRotation; }
  void setFreezeRotation(bool freeze);

  // Live values while simulated; the stored start values otherwise.
  glm::vec2 velocity() const;
  void setVelocity(glm::vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  glm::vec2 position() const;  // world position of the body
  float rotation() const;      // degrees

  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  void Describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class physics_detail::World;
  RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
  float m_gravityScale = 1.f;
  float m_mass = 1.f;
  float m_drag = 0.f;
  float m_angularDrag = 0.05f;
  bool m_freezeRotation = false;
  glm::vec2 m_velocity{0.f};
  float m_angularVelocity = 0.f;
  physics_detail::BodyLink* m_link = nullptr;  // set while registered with a world
};

}  // namespace engine
