#pragma once
// Physics-internal: one Box2D world for one scene, and the links between components and
// Box2D objects. Only the physics sources include this (it pulls in Box2D).
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics_detail {

class World;

struct BodyLink {
  World* world = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  b2Body* body = nullptr;
  glm::vec2 syncedPosition{0.f};  // the transform's pose when it last met the body
  float syncedAngle = 0.f;        // degrees
};

struct ColliderLink {
  World* world = nullptr;
  Collider2D* collider = nullptr;
  BodyLink* rigidbody = nullptr;  // null: the collider has a static body of its own
  b2Body* body = nullptr;         // the body its fixtures are on
  std::vector<b2Fixture*> fixtures;
  glm::mat4 shapeMatrix{1.f};         // collider space -> body space when the fixtures were built
  const Transform* parent = nullptr;  // the object's parent when it was bound
  std::uint64_t order = 0;            // enabling order (query ties)
  bool warnedEmpty = false;
};

// Colliders identified by instance id, smaller first.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

class World : public b2ContactListener, public b2ContactFilter {
public:
  World(int sceneId, glm::vec2 gravity);
  ~World() override;  // unlinks whatever is still registered

  int sceneId() const { return m_sceneId; }
  b2World& b2() { return m_world; }
  bool empty() const { return m_bodies.empty() && m_colliders.empty(); }
  int bodyCount() const { return int(m_bodies.size()); }

  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c, std::uint64_t order);
  // `quiet`: drop its overlaps without raising exits (the collider is no longer whole).
  void RemoveCollider(Collider2D& c, bool quiet = false);
  // Gives every registered component back to the caller: unlinked, in enabling order.
  void ReleaseAll(std::vector<Ref<Rigidbody2D>>& bodies, std::vector<Ref<Collider2D>>& colliders);

  void ApplyMass(BodyLink& link);
  // Builds the collider's fixtures again (its shape fields changed).
  void Rebuild(ColliderLink& link);
  void SyncTransforms();
  // One step: solver, transforms written back, trigger overlaps compared; callbacks queued.
  void Step(float dt);
  // Raises the queued callbacks.
  void Deliver();
  void Refilter();

  void QueryPoint(glm::vec2 point, std::uint32_t mask, std::vector<ColliderLink*>& out);
  void QueryRay3D(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t mask,
                  std::vector<std::pair<RaycastHit2D, std::uint64_t>>& out);
  void QueryRay2D(glm::vec2 origin, glm::vec2 dir, float distance, std::uint32_t mask,
                  std::vector<std::pair<RaycastHit2D, std::uint64_t>>& out);

  // b2ContactListener / b2ContactFilter: bookkeeping only, never user code.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
  struct TriggerPair {
    Collider2D* a = nullptr;  // the smaller instance id
    Collider2D* b = nullptr;
    bool enteredA = false;  // a was told of the enter
    bool enteredB = false;
  };
  struct PendingTrigger {
    bool enter = false;
    PairKey key;
    Ref<Collider2D> a, b;
    bool toA = true, toB = true;  // exits: only the sides that heard the enter
  };
  struct PendingCollision {
    Ref<Collider2D> a, b;
    glm::vec2 relativeVelocity{0.f};  // b's velocity minus a's
    glm::vec2 normal{0.f};            // from a towards b
    int count = 0;
    std::array<glm::vec2, 2> points{};
  };

  void Bind(ColliderLink& link);    // chooses the body, builds the fixtures
  void Unbind(ColliderLink& link);  // destroys fixtures (and an own body)
  void BuildFixtures(ColliderLink& link);
  void DestroyFixtures(ColliderLink& link);
  BodyLink* FindRigidbodyFor(const Collider2D& c) const;
  void RebindUnder(const Transform* root);
  void UpdateTriggers();
  void RaiseExitsOf(Collider2D& c);
  bool LayersMeet(const Collider2D& a, const Collider2D& b) const;

  int m_sceneId;
  b2World m_world;
  std::vector<std::unique_ptr<BodyLink>> m_bodies;
  std::vector<std::unique_ptr<ColliderLink>> m_colliders;
  std::map<PairKey, TriggerPair> m_triggers;
  std::map<PairKey, int> m_touching;  // touching fixture pairs per collider pair
  std::vector<PendingTrigger> m_pendingTriggers;
  std::vector<PendingCollision> m_pendingCollisions;
  std::vector<std::pair<PairKey, std::pair<Collider2D*, Collider2D*>>> m_scratchPairs;
};

inline ColliderLink* LinkOf(b2Fixture* f) { return reinterpret_cast<ColliderLink*>(f->GetUserData().pointer); }

template <class Fn> struct QueryAdapter : b2QueryCallback {
  Fn fn;
  explicit QueryAdapter(Fn f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};
// Calls `fn(fixture)` for the fixtures whose boxes meet `box`; `fn` answers whether to go on.
template <class Fn> void QueryAABB(b2World& world, const b2AABB& box, Fn fn) {
  QueryAdapter<Fn> adapter(std::move(fn));
  world.QueryAABB(&adapter, box);
}

// The system's state, shared by the physics sources.
World* WorldForScene(int sceneId);  // creates it
// The world an object of `scene` joins: its scene's, except that objects kept across loads
// share the active scene's world (see Physics2D.h).
World* WorldForObjectsOf(Scene scene);
std::uint64_t NextColliderOrder();
void ReportPhysicsFailure(Component& receiver, const char* what, const std::exception& e);

}  // namespace engine::physics_detail
