#pragma once
// Physics2D: the 2D physics system (Box2D inside) and its queries.
//
// One simulation world per loaded scene; colliders and rigidbodies join the world of their
// object's scene when enabled and leave it when disabled. Objects kept across loads (the
// persistent scene: the UI canvas, an item's drag image dragged over the level) join the
// active scene's world instead, so that they meet the level's colliders; when the active
// scene changes they move to the new one's world. Each frame, in the Physics phase:
// transforms of static and kinematic bodies and of colliders are copied into the worlds,
// then fixed steps of scaled time run (an accumulator of Time::deltaTime, so a time scale of
// 0 stops the simulation), dynamic bodies write their transforms, and trigger and collision
// callbacks are raised after each step, never from inside the solver.
//
// Settings, in ProjectSettings.json (all optional):
//   "physics": { "layers": [...], "fixedStep": 0.02,
//                "gravity": [0, -9.81],
//                "ignoreLayerCollisions": [["Default", "UI"], ...] }   // pairs that never meet
// A bad value is a content error naming the file and JSON path; the defaults stay in force.
//
// Install() registers the component types and the frame hook; call it again after
// Engine::Reset (tests do).
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Collider2D;
class TypeRegistry;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};  // zero for hits of a 3D ray through a collider's plane
  float distance = 0.f;   // along the ray, world units
  float fraction = 0.f;   // distance / maximum distance (2D casts)
};

class Physics2D {
public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  static void Install();
  static void RegisterTypes(TypeRegistry& registry);
  // Drops every world (colliders stay, and join again when re-enabled) and the settings.
  static void Reset();

  // What the frame hook does with the frame's scaled delta time.
  static void Advance(float deltaTime);
  // Copies transforms into the worlds, one fixed step of `step` seconds, callbacks.
  static void Simulate(float step);
  // Copies the transforms of static and kinematic bodies and colliders into the worlds now
  // (queries made after moving objects in the same frame).
  static void SyncTransforms();

  static glm::vec2 gravity();
  static void setGravity(glm::vec2 gravity);

  // Layer collision matrix; layers 0..31. Changing it also re-filters existing contacts.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bit mask of the layers `layer` collides with.
  static std::uint32_t GetLayerCollisionMask(int layer);

  // Colliders containing the world point, nearest the camera (lowest z) first, ties in the
  // order they were enabled. At most `maxCount` (the first ones in that order). Appends to
  // `out` and answers how many were appended.
  static int OverlapPointAll(glm::vec2 point, std::vector<Collider2D*>& out,
                             int maxCount = 1 << 30, std::uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapPoint(glm::vec2 point, std::uint32_t layerMask = kAllLayers);

  // A 3D ray (a camera ray) against the colliders, each lying in the plane z of its
  // transform: hits sorted by distance, at most `maxCount`, within `maxDistance`.
  static int GetRayIntersectionAll(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit2D>& out,
                                   float maxDistance = 1e30f, int maxCount = 1 << 30,
                                   std::uint32_t layerMask = kAllLayers);
  // A 2D ray in the plane: hits sorted by distance, at most `maxCount`.
  static int RaycastAll(glm::vec2 origin, glm::vec2 direction, std::vector<RaycastHit2D>& out,
                        float distance = 1e30f, int maxCount = 1 << 30, std::uint32_t layerMask = kAllLayers);

  // Number of worlds and bodies now (tests, benchmarks).
  static int worldCount();
  static int bodyCount();
};

}  // namespace engine
