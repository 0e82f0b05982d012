/*
 * Runs one Box2D world and ties it to the engine's components through link records that both the
 * components and Box2D's user data point at. SyncTransforms carries moved transforms in, Step runs
 * the solver and writes poses back, and Deliver raises the queued callbacks. Contacts are merely
 * queued while the solver runs, and trigger overlaps are worked out after it, so that receivers
 * may enable, disable or destroy objects. A collider sits on the body of the nearest linked
 * rigidbody above it, or on a static body of its own; Bind and Unbind keep that choice current.
 */
#include "engine/physics/detail/World.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine::physics_detail {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// Tolerances for comparing poses and shape matrices. Without them, rounding in the transform
// matrices would look like movement and make SyncTransforms teleport bodies or rebuild fixtures.
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kShapeEpsilon = 1e-4f;

// World -> body space of a body's pose (a rotation and a translation, inverted directly).
glm::mat4 WorldToBody(const b2Body& body) {
  const b2Transform& xf = body.GetTransform();
  const float c = xf.q.c, sn = xf.q.s, px = xf.p.x, py = xf.p.y;
  glm::mat4 m(1.f);
  // The rotation's transpose is its inverse. For a body at (2, 0) turned by 90 degrees (c = 0, sn
  // = 1), the world point (2, 1) comes out as (1, 0), one unit along the body's own x axis.
  m[0] = glm::vec4(c, -sn, 0.f, 0.f);
  m[1] = glm::vec4(sn, c, 0.f, 0.f);
  m[3] = glm::vec4(-(c * px + sn * py), -(-sn * px + c * py), 0.f, 1.f);
  return m;
}

// Within `eps`, widened for large coordinates where a round trip through the matrices
// loses more than that.
bool Near(float a, float b, float eps) { return std::fabs(a - b) <= eps + 1e-6f * std::fabs(a); }

// Compares modulo a full turn, since a Box2D angle keeps counting past 360: 370 and 10 are equal,
// while 359 and 1 are 2 degrees apart.
bool NearAngle(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.f);
  if (d > 180.f) d = 360.f - d;
  return d <= 1e-3f;
}

// Only the parts of the matrix that act in the plane matter to a 2D shape.
bool NearShape(const glm::mat4& a, const glm::mat4& b) {
  for (int col : {0, 1, 3})
    for (int row : {0, 1})
      if (!Near(a[col][row], b[col][row], kShapeEpsilon)) return false;
  return true;
}

// Orders the ids so that both ways round give one key: 7 with 3 and 3 with 7 are both {3, 7}.
PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
  const std::uint64_t x = a.instanceId(), y = b.instanceId();
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

float PolygonArea(const std::vector<b2Vec2>& pts) {
  float a = 0.f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const b2Vec2& p = pts[i];
    const b2Vec2& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5f * a;
}

// Box2D refuses (by assertion) polygons whose points weld together or lie on a line.
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > std::size_t(b2_maxPolygonVertices)) return false;
  // Points closer than half of b2_linearSlop to an earlier one don't count, as Box2D would weld
  // them. Five points with one doubled still leave four and pass, if the area is large enough.
  int distinct = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    bool unique = true;
    for (std::size_t j = 0; j < i; ++j)
      if (b2DistanceSquared(pts[i], pts[j]) < 0.25f * b2_linearSlop * b2_linearSlop) unique = false;
    distinct += unique ? 1 : 0;
  }
  return distinct >= 3 && std::fabs(PolygonArea(pts)) > 1e-5f;
}

// Calls `fn` on every component of the collider's object and of its rigidbody's object,
// skipping objects that are inactive or being destroyed.
template <class Fn> void ForReceivers(Collider2D& c, const char* what, Fn fn) {
  // The objects and components are held as Refs in local copies, because a callback may destroy
  // them or change the component list while it is being walked.
  Ref<GameObject> objects[2] = {c.gameObject(), nullptr};
  if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->gameObject() != c.gameObject()) objects[1] = rb->gameObject();
  std::vector<Ref<Component>> components;
  for (const Ref<GameObject>& ref : objects) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy() || go->isBeingDestroyed()) continue;
    components.clear();
    for (const auto& comp : go->components()) components.emplace_back(comp.get());
    for (const Ref<Component>& r : components) {
      Component* comp = r.get();
      if (!comp) continue;
      try {
        fn(*comp);
      } catch (const std::exception& e) {
        ReportPhysicsFailure(*comp, what, e);
      }
    }
  }
}

void DispatchTrigger(Collider2D& receiver, Collider2D& other, bool enter) {
  // Checked again before each component, as an earlier callback may have destroyed the other
  // collider.
  Ref<Collider2D> otherRef(&other);
  ForReceivers(receiver, enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", [&](Component& comp) {
    Collider2D* o = otherRef.get();
    if (!o) return;
    if (enter) {
      comp.OnTriggerEnter2D(*o);
    } else {
      comp.OnTriggerExit2D(*o);
    }
  });
}

}  // namespace

void ReportPhysicsFailure(Component& receiver, const char* what, const std::exception& e) {
  if (dynamic_cast<const ContentError*>(&e)) {
    Engine::ReportContentError(e.what());
    return;
  }
  const std::string owner = receiver.gameObject() ? receiver.gameObject()->name() : std::string("?");
  LogError(std::string(what) + " of " + std::string(TypeRegistry::Instance().NameOf(receiver)) + " on '" + owner +
           "' failed: " + e.what());
}

World::World(int sceneId, glm::vec2 gravity) : m_sceneId(sceneId), m_world(b2Vec2(gravity.x, gravity.y)) {
  m_world.SetContactListener(this);
  m_world.SetContactFilter(this);
}

World::~World() {
  std::vector<Ref<Rigidbody2D>> bodies;
  std::vector<Ref<Collider2D>> colliders;
  ReleaseAll(bodies, colliders);
}

// --- registration -------------------------------------------------------------------------

void World::AddBody(Rigidbody2D& rb) {
  auto owned = std::make_unique<BodyLink>();
  BodyLink& link = *owned;
  link.world = this;
  link.rigidbody = &rb;
  const Transform* t = rb.transform();
  const glm::vec3 p = t->position();
  link.syncedPosition = glm::vec2(p);
  link.syncedAngle = t->rotation();

  b2BodyDef def;
  switch (rb.m_bodyType) {
    case RigidbodyType2D::Dynamic: def.type = b2_dynamicBody; break;
    case RigidbodyType2D::Kinematic: def.type = b2_kinematicBody; break;
    case RigidbodyType2D::Static: def.type = b2_staticBody; break;
  }
  def.position.Set(p.x, p.y);
  def.angle = link.syncedAngle * kDegToRad;
  def.linearVelocity.Set(rb.m_velocity.x, rb.m_velocity.y);
  def.angularVelocity = rb.m_angularVelocity * kDegToRad;
  def.gravityScale = rb.m_gravityScale;
  def.linearDamping = rb.m_drag;
  def.angularDamping = rb.m_angularDrag;
  def.fixedRotation = rb.m_freezeRotation;
  // The link lives behind a unique_ptr, so this address stays valid when m_bodies grows.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
  link.body = m_world.CreateBody(&def);
  // Must be set before RebindUnder, whose FindRigidbodyFor accepts a rigidbody by its m_link;
  // otherwise no collider would move over to the new body.
  rb.m_link = &link;
  m_bodies.push_back(std::move(owned));
  RebindUnder(t);
  ApplyMass(link);
}

// Saves the live velocities so that a later AddBody starts with them, then binds the colliders to
// the next rigidbody above or to static bodies of their own.
void World::RemoveBody(Rigidbody2D& rb) {
  BodyLink* link = rb.m_link;
  if (!link) return;
  const b2Vec2 v = link->body->GetLinearVelocity();
  rb.m_velocity = glm::vec2(v.x, v.y);
  rb.m_angularVelocity = link->body->GetAngularVelocity() * kRadToDeg;

  // The fixtures are destroyed one by one first: DestroyBody would free them itself and leave
  // dangling pointers in the colliders' links.
  std::vector<ColliderLink*> moved;
  for (const auto& c : m_colliders)
    if (c->rigidbody == link) {
      DestroyFixtures(*c);
      c->rigidbody = nullptr;
      c->body = nullptr;
      moved.push_back(c.get());
    }
  // Cleared before the Bind calls below, so that their search passes over this rigidbody.
  rb.m_link = nullptr;
  m_world.DestroyBody(link->body);
  std::erase_if(m_bodies, [link](const std::unique_ptr<BodyLink>& b) { return b.get() == link; });
  for (ColliderLink* c : moved) Bind(*c);
}

void World::AddCollider(Collider2D& c, std::uint64_t order) {
  auto owned = std::make_unique<ColliderLink>();
  owned->world = this;
  owned->collider = &c;
  owned->order = order;
  c.m_link = owned.get();
  m_colliders.push_back(std::move(owned));
  Bind(*c.m_link);
}

void World::RemoveCollider(Collider2D& c, bool quiet) {
  ColliderLink* link = c.m_link;
  if (!link) return;
  // Comes before the link is erased, because destroying a touching fixture makes Box2D call
  // EndContact, which reads the link through the user data.
  Unbind(*link);
  c.m_link = nullptr;
  std::erase_if(m_colliders, [link](const std::unique_ptr<ColliderLink>& l) { return l.get() == link; });
  // Quiet removal just forgets the trigger pairs; otherwise receivers already told of an enter get
  // their exit now, within this call.
  if (quiet) {
    const std::uint64_t id = c.instanceId();
    std::erase_if(m_triggers, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
    return;
  }
  RaiseExitsOf(c);
}

// Empties the world without raising exits and hands its components to the caller. The lists are
// cleared last, since EndContact still uses the links and m_touching while bodies are destroyed.
void World::ReleaseAll(std::vector<Ref<Rigidbody2D>>& bodies, std::vector<Ref<Collider2D>>& colliders) {
  for (const auto& c : m_colliders) {
    DestroyFixtures(*c);
    if (!c->rigidbody && c->body) m_world.DestroyBody(c->body);
    c->collider->m_link = nullptr;
    colliders.emplace_back(c->collider);
  }
  for (const auto& b : m_bodies) {
    m_world.DestroyBody(b->body);
    b->rigidbody->m_link = nullptr;
    bodies.emplace_back(b->rigidbody);
  }
  m_colliders.clear();
  m_bodies.clear();
  m_triggers.clear();
  m_touching.clear();
  m_pendingTriggers.clear();
  m_pendingCollisions.clear();
}

// Walks up from the collider's own object, so the nearest rigidbody wins. One that is disabled or
// in another world has no matching link and is passed over.
BodyLink* World::FindRigidbodyFor(const Collider2D& c) const {
  for (const GameObject* g = c.gameObject(); g; g = g->parentObject())
    if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && rb->m_link && rb->m_link->world == this)
      return rb->m_link;
  return nullptr;
}

void World::RebindUnder(const Transform* root) {
  for (const auto& c : m_colliders) {
    if (!c->collider->transform()->IsChildOf(root)) continue;
    if (FindRigidbodyFor(*c->collider) == c->rigidbody) continue;
    Unbind(*c);
    Bind(*c);
  }
}

void World::Bind(ColliderLink& link) {
  Collider2D& c = *link.collider;
  const Transform* t = c.transform();
  link.rigidbody = FindRigidbodyFor(c);
  link.parent = t->parent();
  if (link.rigidbody) {
    link.body = link.rigidbody->body;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    const glm::vec3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = t->rotation() * kDegToRad;
    link.body = m_world.CreateBody(&def);
  }
  BuildFixtures(link);
  // CreateFixture resets the body's mass from density, so the configured mass is applied again.
  if (link.rigidbody) ApplyMass(*link.rigidbody);
}

void World::Unbind(ColliderLink& link) {
  DestroyFixtures(link);
  if (!link.body) return;
  if (link.rigidbody) {
    ApplyMass(*link.rigidbody);
  } else {
    m_world.DestroyBody(link.body);
  }
  link.body = nullptr;
  link.rigidbody = nullptr;
}

void World::BuildFixtures(ColliderLink& link) {
  Collider2D& c = *link.collider;
  // Takes the collider's local space to body space, so scale and offset are baked into the
  // fixtures. SyncTransforms compares against it to see when they need building again.
  link.shapeMatrix = WorldToBody(*link.body) * c.transform()->localToWorldMatrix();
  const glm::mat4& m = link.shapeMatrix;
  const Collider2D::LocalShape shape = c.BuildLocalShape();

  b2FixtureDef def;
  // The same density for all fixtures spreads the mass by area; ApplyMass then scales the total to
  // the rigidbody's mass.
  def.density = 1.f;
  def.friction = c.m_friction;
  def.restitution = c.m_bounciness;
  def.isSensor = c.m_isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&link);

  std::vector<b2Vec2> pts;
  for (const auto& poly : shape.polygons) {
    pts.clear();
    for (glm::vec2 p : poly) {
      const glm::vec4 q = m * glm::vec4(p, 0.f, 1.f);
      pts.emplace_back(q.x, q.y);
    }
    if (!UsablePolygon(pts)) continue;
    b2PolygonShape s;
    s.Set(pts.data(), int32(pts.size()));
    def.shape = &s;
    link.fixtures.push_back(link.body->CreateFixture(&def));
  }
  // A circle can't become an ellipse, so the larger axis scale counts: radius 0.5 under a scale of
  // (2, 3) becomes 1.5.
  const float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
  for (const auto& [centre, radius] : shape.circles) {
    const float r = radius * scale;
    if (!(r > b2_linearSlop)) continue;
    const glm::vec4 q = m * glm::vec4(centre, 0.f, 1.f);
    b2CircleShape s;
    s.m_p.Set(q.x, q.y);
    s.m_radius = r;
    def.shape = &s;
    link.fixtures.push_back(link.body->CreateFixture(&def));
  }
  if (link.fixtures.empty() && !link.warnedEmpty) {
    link.warnedEmpty = true;
    LogWarning(std::string(TypeRegistry::Instance().NameOf(c)) + " on '" + c.gameObject()->name() +
               "' has no area; it takes part in no contact or query");
  }
}

void World::DestroyFixtures(ColliderLink& link) {
  for (b2Fixture* f : link.fixtures) link.body->DestroyFixture(f);
  link.fixtures.clear();
}

void World::Rebuild(ColliderLink& link) {
  DestroyFixtures(link);
  BuildFixtures(link);
  if (link.rigidbody) ApplyMass(*link.rigidbody);
}

// Scales the inertia along with the mass: fixtures weighing 2 with a wanted mass of 6 get three
// times the inertia, and the centre stays. With no fixture mass, the wanted mass sits at the
// body's origin without inertia.
void World::ApplyMass(BodyLink& link) {
  b2Body* body = link.body;
  if (body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  const float wanted = link.rigidbody->m_mass;
  if (md.mass > 0.f) {
    md.I *= wanted / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0.f;
  }
  md.mass = wanted;
  body->SetMassData(&md);
}

// --- stepping -----------------------------------------------------------------------------

void World::SyncTransforms() {
  // Bodies come first, because the collider loop below measures shapes against their poses. A body
  // is moved when its transform differs from the last synced pose; copying untouched poses would
  // keep waking sleeping bodies.
  for (const auto& b : m_bodies) {
    const Transform* t = b->rigidbody->transform();
    const glm::vec2 p(t->position());
    const float angle = t->rotation();
    if (Near(p.x, b->syncedPosition.x, kPoseEpsilon) && Near(p.y, b->syncedPosition.y, kPoseEpsilon) &&
        NearAngle(angle, b->syncedAngle))
      continue;
    b->body->SetTransform(b2Vec2(p.x, p.y), angle * kDegToRad);
    b->body->SetAwake(true);
    b->syncedPosition = p;
    b->syncedAngle = angle;
  }
  for (std::size_t i = 0; i < m_colliders.size(); ++i) {
    ColliderLink& c = *m_colliders[i];
    const Transform* t = c.collider->transform();
    if (t->parent() != c.parent) {  // moved in the tree: its rigidbody may have changed
      Unbind(c);
      Bind(c);
      continue;
    }
    const glm::mat4 world = t->localToWorldMatrix();
    if (!c.rigidbody) {
      const glm::vec2 p(world[3]);
      const float angle = t->rotation();
      const b2Vec2 bp = c.body->GetPosition();
      if (!Near(p.x, bp.x, kPoseEpsilon) || !Near(p.y, bp.y, kPoseEpsilon) ||
          !NearAngle(angle, c.body->GetAngle() * kRadToDeg))
        c.body->SetTransform(b2Vec2(p.x, p.y), angle * kDegToRad);
    }
    // Moving collider and body together leaves this matrix unchanged; a changed scale or a shift
    // relative to the body doesn't, and needs new fixtures.
    const glm::mat4 m = WorldToBody(*c.body) * world;
    if (!NearShape(m, c.shapeMatrix)) Rebuild(c);
  }
}

void World::Step(float dt) {
  m_world.Step(dt, 8, 3);
  for (const auto& b : m_bodies) {
    if (b->body->GetType() == b2_staticBody) continue;
    const b2Vec2 p = b->body->GetPosition();
    const float angle = b->body->GetAngle() * kRadToDeg;
    if (Near(p.x, b->syncedPosition.x, kPoseEpsilon) && Near(p.y, b->syncedPosition.y, kPoseEpsilon) &&
        NearAngle(angle, b->syncedAngle))
      continue;
    Transform* t = b->rigidbody->transform();
    t->setPosition(glm::vec3(p.x, p.y, t->position().z));
    if (!b->body->IsFixedRotation()) t->setRotation(angle);
    // What was written; reading it back through the matrices gives the same within rounding.
    b->syncedPosition = glm::vec2(p.x, p.y);
    // Recording the written pose keeps the next SyncTransforms from taking it for a move made by
    // code. The rotation is read back, which also holds for a fixed body whose transform wasn't
    // turned.
    b->syncedAngle = t->rotation();
  }
  UpdateTriggers();
}

bool World::LayersMeet(const Collider2D& a, const Collider2D& b) const {
  const int la = a.gameObject()->layer(), lb = b.gameObject()->layer();
  // A mask of 5 (binary 101) shifted by layer 2 leaves a low bit of 1, so they meet; shifted by
  // layer 1 it leaves 0.
  return (Physics2D::GetLayerCollisionMask(la) >> lb) & 1u;
}

// Finds overlaps by query, not by contact, which also covers pairs without a dynamic body, for
// which Box2D makes no contacts. The result is compared with m_triggers to queue enters and exits
// for Deliver.
void World::UpdateTriggers() {
  m_scratchPairs.clear();
  for (const auto& cl : m_colliders) {
    if (!cl->collider->m_isTrigger) continue;
    for (b2Fixture* f : cl->fixtures) {
      QueryAABB(m_world, f->GetAABB(0), [&](b2Fixture* g) {
        ColliderLink* ol = LinkOf(g);
        if (!ol || ol == cl.get()) return true;
        if (!cl->rigidbody && !ol->rigidbody) return true;  // two static shapes never meet
        if (cl->rigidbody && cl->rigidbody == ol->rigidbody) return true;
        if (!LayersMeet(*cl->collider, *ol->collider)) return true;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                           g->GetBody()->GetTransform()))
          return true;
        Collider2D* a = cl->collider;
        Collider2D* b = ol->collider;
        if (b->instanceId() < a->instanceId()) std::swap(a, b);
        m_scratchPairs.push_back({KeyOf(*a, *b), {a, b}});
        return true;
      });
    }
  }
  // Two triggers find each other from both sides, and colliders of several pieces can find a pair
  // repeatedly; sorting puts the copies together for unique, and the merge below needs key order
  // too.
  std::sort(m_scratchPairs.begin(), m_scratchPairs.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  m_scratchPairs.erase(std::unique(m_scratchPairs.begin(), m_scratchPairs.end(),
                                   [](const auto& x, const auto& y) { return x.first == y.first; }),
                       m_scratchPairs.end());

  // Merge the sorted overlaps of this step with the pairs known so far.
  auto known = m_triggers.begin();
  auto now = m_scratchPairs.begin();
  // With (1,2) and (1,4) known and (1,4) and (2,3) found now, (1,2) ends, (1,4) goes on in silence
  // and (2,3) begins. This depends on m_triggers iterating in key order.
  while (known != m_triggers.end() || now != m_scratchPairs.end()) {
    if (now == m_scratchPairs.end() || (known != m_triggers.end() && known->first < now->first)) {
      const TriggerPair& p = known->second;
      // A pair that ends before either side was told of its enter ends without an exit.
      if (p.enteredA || p.enteredB)
        m_pendingTriggers.push_back({false, known->first, p.a, p.b, p.enteredA, p.enteredB});
      known = m_triggers.erase(known);
    } else if (known == m_triggers.end() || now->first < known->first) {
      m_triggers.emplace(now->first, TriggerPair{now->second.first, now->second.second});
      m_pendingTriggers.push_back({true, now->first, now->second.first, now->second.second});
      ++now;
    } else {
      ++known;
      ++now;
    }
  }
}

void World::RaiseExitsOf(Collider2D& c) {
  const std::uint64_t id = c.instanceId();
  // Collected before dispatching, because a callback may change m_triggers while it is being
  // walked.
  std::vector<PendingTrigger> exits;
  for (auto it = m_triggers.begin(); it != m_triggers.end();) {
    if (it->first.first == id || it->first.second == id) {
      const TriggerPair& p = it->second;
      if (p.enteredA || p.enteredB) exits.push_back({false, it->first, p.a, p.b, p.enteredA, p.enteredB});
      it = m_triggers.erase(it);
    } else {
      ++it;
    }
  }
  for (const PendingTrigger& e : exits) {
    if (e.toA)
      if (Collider2D* a = e.a.get(), *b = e.b.get(); a && b) DispatchTrigger(*a, *b, false);
    if (e.toB)
      if (Collider2D* a = e.a.get(), *b = e.b.get(); a && b) DispatchTrigger(*b, *a, false);
  }
}

void World::Deliver() {
  std::vector<PendingCollision> collisions = std::move(m_pendingCollisions);
  m_pendingCollisions.clear();
  for (const PendingCollision& pc : collisions) {
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = (side == 0 ? pc.a : pc.b).get();
      Collider2D* other = (side == 0 ? pc.b : pc.a).get();
      // A null m_link means that the collider has left its world since the contact was recorded.
      if (!self || !other || !self->m_link || !other->m_link) break;
      Collision2D info;
      info.collider = other;
      info.otherCollider = self;
      info.rigidbody = other->attachedRigidbody();
      info.otherRigidbody = self->attachedRigidbody();
      // Stored values run from a to b, so side b sees them negated: if a moves at (3, 0) into a
      // resting b, a's receivers get (-3, 0) and b's get (3, 0).
      const float sign = side == 0 ? 1.f : -1.f;
      info.relativeVelocity = sign * pc.relativeVelocity;
      info.contactCount = pc.count;
      for (int i = 0; i < pc.count; ++i) info.contacts[i] = ContactPoint2D{pc.points[i], sign * pc.normal};
      Ref<Collider2D> otherRef(other);
      ForReceivers(*self, "OnCollisionEnter2D", [&](Component& comp) {
        if (!otherRef) return;
        comp.OnCollisionEnter2D(info);
      });
    }
  }

  std::vector<PendingTrigger> triggers = std::move(m_pendingTriggers);
  m_pendingTriggers.clear();
  for (const PendingTrigger& pt : triggers) {
    if (!pt.enter) {
      if (pt.toA)
        if (Collider2D* a = pt.a.get(), *b = pt.b.get(); a && b) DispatchTrigger(*a, *b, false);
      if (pt.toB)
        if (Collider2D* a = pt.a.get(), *b = pt.b.get(); a && b) DispatchTrigger(*b, *a, false);
      continue;
    }
    // The pair may have ended meanwhile (a callback disabled one of the two).
    for (int side = 0; side < 2; ++side) {
      // Searched again for each side, as the first side's callback may have erased the pair.
      auto it = m_triggers.find(pt.key);
      if (it == m_triggers.end()) break;
      TriggerPair& p = it->second;
      bool& told = side == 0 ? p.enteredA : p.enteredB;
      if (told) continue;
      // Set before the call, so that if the callback ends the pair, this side still gets its exit.
      told = true;
      Collider2D* self = side == 0 ? p.a : p.b;
      Collider2D* other = side == 0 ? p.b : p.a;
      DispatchTrigger(*self, *other, true);
    }
  }
}

// Makes Box2D ask ShouldCollide again for existing contacts; the change shows in the next step.
void World::Refilter() {
  for (const auto& c : m_colliders)
    for (b2Fixture* f : c->fixtures) f->Refilter();
}

// --- contact bookkeeping ------------------------------------------------------------------

void World::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderLink* la = LinkOf(fa);
  ColliderLink* lb = LinkOf(fb);
  if (!la || !lb) return;
  const PairKey key = KeyOf(*la->collider, *lb->collider);
  // Counts fixture pairs per collider pair: a collider cut into two triangles that both touch the
  // floor makes two contacts but one report.
  if (++m_touching[key] != 1) return;

  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const int count = std::min(contact->GetManifold()->pointCount, 2);
  // Report in the order of the key (smaller instance id first), normal from it to the other.
  const bool swapped = la->collider->instanceId() > lb->collider->instanceId();
  b2Body* ba = swapped ? fb->GetBody() : fa->GetBody();
  b2Body* bb = swapped ? fa->GetBody() : fb->GetBody();
  PendingCollision pc;
  pc.a = swapped ? lb->collider : la->collider;
  pc.b = swapped ? la->collider : lb->collider;
  pc.normal = glm::vec2(wm.normal.x, wm.normal.y) * (swapped ? -1.f : 1.f);
  pc.count = count;
  for (int i = 0; i < count; ++i) pc.points[i] = glm::vec2(wm.points[i].x, wm.points[i].y);
  const b2Vec2 at = count > 0 ? wm.points[0] : ba->GetPosition();
  // Taken at the contact point so that spin counts, and as b minus a, the direction Deliver's sign
  // relies on.
  const b2Vec2 rel = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
  pc.relativeVelocity = glm::vec2(rel.x, rel.y);
  m_pendingCollisions.push_back(std::move(pc));
}

void World::EndContact(b2Contact* contact) {
  ColliderLink* la = LinkOf(contact->GetFixtureA());
  ColliderLink* lb = LinkOf(contact->GetFixtureB());
  if (!la || !lb) return;
  // Reached too when a touching fixture is destroyed. At zero the entry goes, so the next touch is
  // reported as a new collision.
  auto it = m_touching.find(KeyOf(*la->collider, *lb->collider));
  if (it != m_touching.end() && --it->second <= 0) m_touching.erase(it);
}

// Replaces Box2D's own category and mask filter with the layer matrix, and keeps the pieces of one
// collider from meeting each other.
bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Triggers never push; their overlaps are found by UpdateTriggers.
  if (a->IsSensor() || b->IsSensor()) return false;
  ColliderLink* la = LinkOf(a);
  ColliderLink* lb = LinkOf(b);
  if (!la || !lb || la == lb) return false;
  return LayersMeet(*la->collider, *lb->collider);
}

}  // namespace engine::physics_detail
