/*
 * Keeps a rigid body's settings in the component and mirrors them to a Box2D body while m_link is
 * set. OnEnable has the scene's world create that body from the stored fields, and OnDisable or
 * the destructor takes it out again. Setters store the value and pass it on if there is a link, so
 * a change made while disabled takes effect on the next enable. Angles are degrees here and
 * radians in Box2D, and are converted on the way.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/World.h"

namespace engine {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

constexpr EnumEntry kBodyTypeNames[] = {
    {"Dynamic", int(RigidbodyType2D::Dynamic)},
    {"Kinematic", int(RigidbodyType2D::Kinematic)},
    {"Static", int(RigidbodyType2D::Static)},
};

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (m_link) m_link->world->RemoveBody(*this);
}

// SetType makes Box2D recompute the mass from the fixtures, so the configured mass has to be put
// back with ApplyMass.
void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  m_bodyType = type;
  if (!m_link) return;
  m_link->body->SetType(ToBox2D(type));
  m_link->world->ApplyMass(*m_link);
}

void Rigidbody2D::setGravityScale(float scale) {
  m_gravityScale = scale;
  if (m_link) m_link->body->SetGravityScale(scale);
}

void Rigidbody2D::setMass(float mass) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values;
  // isfinite catches infinity.
  if (!(mass > 0.f) || !std::isfinite(mass)) {
    LogWarning("Rigidbody2D on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
               "': mass must be above 0; kept " + std::to_string(m_mass));
    return;
  }
  m_mass = mass;
  if (m_link) m_link->world->ApplyMass(*m_link);
}

void Rigidbody2D::setDrag(float drag) {
  m_drag = drag;
  if (m_link) m_link->body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  m_angularDrag = drag;
  if (m_link) m_link->body->SetAngularDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  m_freezeRotation = freeze;
  if (m_link) m_link->body->SetFixedRotation(freeze);
}

// While linked, the solver's value counts and m_velocity may be stale; RemoveBody copies the live
// value back before the link goes.
glm::vec2 Rigidbody2D::velocity() const {
  if (!m_link) return m_velocity;
  const b2Vec2 v = m_link->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
  m_velocity = v;
  if (m_link) m_link->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return m_link ? m_link->body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  m_angularVelocity = degreesPerSecond;
  if (m_link) m_link->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// While linked this is the body's pose, so a transform moved from code shows here after
// SyncTransforms has run.
glm::vec2 Rigidbody2D::position() const {
  if (!m_link) return glm::vec2(transform()->position());
  const b2Vec2 p = m_link->body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return m_link ? m_link->body->GetAngle() * kRadToDeg : transform()->rotation();
}

// Without a body the force is dropped, not kept for later. An impulse changes the velocity at
// once, while a force acts over the next step; passing true wakes a sleeping body.
void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  if (!m_link) return;
  const b2Vec2 f(force.x, force.y);
  if (mode == ForceMode2D::Impulse) {
    m_link->body->ApplyLinearImpulseToCenter(f, true);
  } else {
    m_link->body->ApplyForceToCenter(f, true);
  }
}

// Torque is given in degree-based units: 180 reaches Box2D as about 3.14.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!m_link) return;
  if (mode == ForceMode2D::Impulse) {
    m_link->body->ApplyAngularImpulse(torque * kDegToRad, true);
  } else {
    m_link->body->ApplyTorque(torque * kDegToRad, true);
  }
}

bool Rigidbody2D::IsAwake() const { return m_link && m_link->body->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (m_link) m_link->body->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (m_link) m_link->body->SetAwake(false);
}

void Rigidbody2D::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Enum("bodyType", m_bodyType, kBodyTypeNames);
  v.Field("gravityScale", m_gravityScale);
  v.Field("mass", m_mass);
  v.Field("drag", m_drag);
  v.Field("angularDrag", m_angularDrag);
  v.Field("freezeRotation", m_freezeRotation);
  v.Field("velocity", m_velocity);
  v.Field("angularVelocity", m_angularVelocity);
}

void Rigidbody2D::OnEnable() {
  const Scene scene = gameObject()->scene();
  if (!scene.isLoaded() || m_link) return;
  // Describe hands m_mass to the visitor directly, past the check in setMass, so a bad value is
  // caught here.
  if (!(m_mass > 0.f) || !std::isfinite(m_mass)) {
    LogWarning("Rigidbody2D on '" + gameObject()->name() + "': mass must be above 0; using 1");
    m_mass = 1.f;
  }
  physics_detail::WorldForObjectsOf(scene)->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (m_link) m_link->world->RemoveBody(*this);
}

}  // namespace engine
