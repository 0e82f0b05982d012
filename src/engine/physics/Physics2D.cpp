#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Time.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kPhysics2DReset = RegisterReset("engine::Physics2D", ResetStage::Engine, &Physics2D::Reset, 4);

namespace {

using physics_detail::World;

constexpr glm::vec2 kDefaultGravity{0.f, -9.81f};
// A frame never runs more steps than this; the rest of its time is dropped, so that a slow
// frame cannot make the next one slower still.
constexpr int kMaxStepsPerFrame = 32;

struct PhysicsState {
  std::vector<std::unique_ptr<World>> worlds;
  double accumulator = 0.0;
  std::uint64_t nextOrder = 1;
  bool settingsRead = false;
  glm::vec2 gravity = kDefaultGravity;
  std::array<std::uint32_t, 32> masks;
  // Scratch lists of the queries, kept so that a query allocates nothing once they have grown
  // (the pointer raycasters query every frame). No query runs inside another.
  std::vector<std::pair<RaycastHit2D, std::uint64_t>> rayHits;
  std::vector<physics_detail::ColliderLink*> pointLinks;
  std::vector<std::pair<float, physics_detail::ColliderLink*>> pointKeyed;
  std::vector<Collider2D*> pointOne;
  PhysicsState() { masks.fill(Physics2D::kAllLayers); }
};

PhysicsState& P() {
  static PhysicsState state;
  return state;
}

// Every install gets a new token and only the hook holding the current one runs: the engine
// forgets its hooks on Reset and hands the same ids out again.
std::uint64_t s_hookToken = 0;

const char* kSettingsFile = "ProjectSettings.json";

int LayerOf(const nlohmann::json& v, const std::string& path) {
  if (v.is_number_integer()) {
    const int i = v.get<int>();
    if (i < 0 || i > 31) throw ContentError(kSettingsFile, path, "layer index must be 0..31");
    return i;
  }
  if (v.is_string()) {
    const int i = ProjectSettings::NameToLayer(v.get<std::string>());
    if (i < 0) throw ContentError(kSettingsFile, path, "unknown layer '" + v.get<std::string>() + "'");
    return i;
  }
  throw ContentError(kSettingsFile, path, "expected a layer name or index");
}

void ReadSettings(PhysicsState& s) {
  const nlohmann::json& raw = ProjectSettings::raw();
  auto physics = raw.find("physics");
  if (physics == raw.end() || !physics->is_object()) return;
  glm::vec2 gravity = kDefaultGravity;
  std::array<std::uint32_t, 32> masks;
  masks.fill(Physics2D::kAllLayers);
  if (auto g = physics->find("gravity"); g != physics->end()) {
    if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number())
      throw ContentError(kSettingsFile, "/physics/gravity", "expected [x, y]");
    gravity = glm::vec2((*g)[0].get<float>(), (*g)[1].get<float>());
  }
  if (auto list = physics->find("ignoreLayerCollisions"); list != physics->end()) {
    const std::string path = "/physics/ignoreLayerCollisions";
    if (!list->is_array()) throw ContentError(kSettingsFile, path, "expected an array of layer pairs");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& pair = (*list)[i];
      const std::string at = path + "/" + std::to_string(i);
      if (!pair.is_array() || pair.size() != 2) throw ContentError(kSettingsFile, at, "expected [layerA, layerB]");
      const int a = LayerOf(pair[0], at + "/0"), b = LayerOf(pair[1], at + "/1");
      masks[a] &= ~(1u << b);
      masks[b] &= ~(1u << a);
    }
  }
  s.gravity = gravity;
  s.masks = masks;
}

PhysicsState& Settled() {
  PhysicsState& s = P();
  if (!s.settingsRead) {
    s.settingsRead = true;
    try {
      ReadSettings(s);
    } catch (const ContentError& e) {
      Engine::ReportContentError(e.what());
    }
  }
  return s;
}

// Objects of the persistent scene join the world of the active scene while one is loaded.
// Only the persistent scene is loaded beside the active one, and it exists whenever an
// object is in it, so asking for it here creates nothing.
int WorldSceneOf(Scene scene) {
  const Scene active = SceneManager::GetActiveScene();
  if (scene == active || !active.isLoaded()) return scene.handle();
  return scene == SceneManager::persistentScene() ? active.handle() : scene.handle();
}

// Worlds of scenes that are gone hand what they still hold (objects moved to another scene)
// to the worlds of those objects' scenes; so does the persistent scene's own world once an
// active scene's world is there to take its objects.
void DropStaleWorlds() {
  PhysicsState& s = P();
  for (std::size_t i = 0; i < s.worlds.size();) {
    const Scene scene(s.worlds[i]->sceneId());
    if (scene.isLoaded() && WorldSceneOf(scene) == scene.handle()) {
      ++i;
      continue;
    }
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<Collider2D>> colliders;
    s.worlds[i]->ReleaseAll(bodies, colliders);
    s.worlds.erase(s.worlds.begin() + std::ptrdiff_t(i));
    for (const Ref<Rigidbody2D>& rb : bodies)
      if (Rigidbody2D* r = rb.get(); r && r->isActiveAndEnabled()) r->Rigidbody2D::OnEnable();
    for (const Ref<Collider2D>& c : colliders)
      if (Collider2D* col = c.get(); col && col->isActiveAndEnabled()) col->Collider2D::OnEnable();
  }
}

std::vector<World*> Snapshot() {
  std::vector<World*> out;
  for (const auto& w : P().worlds) out.push_back(w.get());
  return out;
}

bool Alive(World* w) {
  for (const auto& x : P().worlds)
    if (x.get() == w) return true;
  return false;
}

// Sorts by distance, ties by enabling order. The order is unique per collider, so the sort is a
// total order and std::sort (which needs no buffer, unlike std::stable_sort) is deterministic.
// Bodies are queried in enabling order, so hits along a ray often arrive sorted already.
template <class Hit> int Finish(std::vector<std::pair<Hit, std::uint64_t>>& hits, std::vector<Hit>& out, int maxCount) {
  const auto before = [](const auto& a, const auto& b) {
    if (a.first.distance != b.first.distance) return a.first.distance < b.first.distance;
    return a.second < b.second;
  };
  if (!std::is_sorted(hits.begin(), hits.end(), before)) std::sort(hits.begin(), hits.end(), before);
  const int n = std::min<int>(int(hits.size()), std::max(maxCount, 0));
  for (int i = 0; i < n; ++i) out.push_back(hits[i].first);
  return n;
}

}  // namespace

namespace physics_detail {

World* WorldForScene(int sceneId) {
  PhysicsState& s = Settled();
  for (const auto& w : s.worlds)
    if (w->sceneId() == sceneId) return w.get();
  s.worlds.push_back(std::make_unique<World>(sceneId, s.gravity));
  return s.worlds.back().get();
}

World* WorldForObjectsOf(Scene scene) { return WorldForScene(WorldSceneOf(scene)); }

std::uint64_t NextColliderOrder() { return P().nextOrder++; }

}  // namespace physics_detail

void Physics2D::RegisterTypes(TypeRegistry& r) {
  r.Register<Rigidbody2D>("Rigidbody2D").Base<Component>().Method("WakeUp", &Rigidbody2D::WakeUp).Method("Sleep", &Rigidbody2D::Sleep);
  r.RegisterAbstract<Collider2D>("Collider2D").Base<Component>();
  r.Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>();
  r.Register<CircleCollider2D>("CircleCollider2D").Base<Collider2D>();
  r.Register<PolygonCollider2D>("PolygonCollider2D").Base<Collider2D>();
}

void Physics2D::Install() {
  RegisterTypes(TypeRegistry::Instance());
  const std::uint64_t token = ++s_hookToken;
  Engine::AddFrameHook(FramePhase::Physics, [token] {
    if (token == s_hookToken) Advance(Time::deltaTime());
  });
}

void Physics2D::Reset() {
  PhysicsState& s = P();
  s.worlds.clear();
  s.accumulator = 0.0;
  s.settingsRead = false;
  s.gravity = kDefaultGravity;
  s.masks.fill(kAllLayers);
}

void Physics2D::SyncTransforms() {
  DropStaleWorlds();
  for (World* w : Snapshot()) w->SyncTransforms();
}

void Physics2D::Simulate(float step) {
  if (!(step > 0.f)) return;
  SyncTransforms();
  const std::vector<World*> worlds = Snapshot();
  for (World* w : worlds) w->Step(step);
  for (World* w : worlds)
    if (Alive(w)) w->Deliver();
}

void Physics2D::Advance(float deltaTime) {
  PhysicsState& s = P();
  const double step = Time::fixedDeltaTime();
  if (deltaTime > 0.f) s.accumulator += deltaTime;
  int steps = 0;
  while (s.accumulator >= step && steps < kMaxStepsPerFrame) {
    s.accumulator -= step;
    Simulate(float(step));
    ++steps;
  }
  if (steps == kMaxStepsPerFrame) s.accumulator = std::min(s.accumulator, step);
  // Colliders follow their transforms even in frames without a step (a time scale of 0), so
  // that the pointer finds objects where they are drawn.
  if (steps == 0) SyncTransforms();
}

glm::vec2 Physics2D::gravity() { return Settled().gravity; }

void Physics2D::setGravity(glm::vec2 gravity) {
  PhysicsState& s = Settled();
  s.gravity = gravity;
  for (const auto& w : s.worlds) w->b2().SetGravity(b2Vec2(gravity.x, gravity.y));
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    LogError("IgnoreLayerCollision: layers are 0..31 (got " + std::to_string(layerA) + ", " + std::to_string(layerB) + ")");
    return;
  }
  PhysicsState& s = Settled();
  if (ignore) {
    s.masks[layerA] &= ~(1u << layerB);
    s.masks[layerB] &= ~(1u << layerA);
  } else {
    s.masks[layerA] |= 1u << layerB;
    s.masks[layerB] |= 1u << layerA;
  }
  for (const auto& w : s.worlds) w->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return !((Settled().masks[layerA] >> layerB) & 1u);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  if (layer < 0 || layer > 31) return 0;
  return Settled().masks[layer];
}

int Physics2D::OverlapPointAll(glm::vec2 point, std::vector<Collider2D*>& out, int maxCount, std::uint32_t layerMask) {
  PhysicsState& s = P();
  std::vector<physics_detail::ColliderLink*>& links = s.pointLinks;
  std::vector<std::pair<float, physics_detail::ColliderLink*>>& keyed = s.pointKeyed;
  links.clear();
  keyed.clear();
  for (const auto& w : s.worlds) w->QueryPoint(point, layerMask, links);
  for (auto* l : links) keyed.emplace_back(l->collider->transform()->position().z, l);
  // Orders are unique per collider: a total order, so std::sort is deterministic.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->order < b.second->order;
  });
  const int n = std::min<int>(int(keyed.size()), std::max(maxCount, 0));
  for (int i = 0; i < n; ++i) out.push_back(keyed[i].second->collider);
  links.clear();
  keyed.clear();
  return n;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, std::uint32_t layerMask) {
  std::vector<Collider2D*>& hits = P().pointOne;
  hits.clear();
  Collider2D* first = OverlapPointAll(point, hits, 1, layerMask) ? hits.front() : nullptr;
  hits.clear();
  return first;
}

int Physics2D::GetRayIntersectionAll(glm::vec3 origin, glm::vec3 direction, std::vector<RaycastHit2D>& out,
                                     float maxDistance, int maxCount, std::uint32_t layerMask) {
  PhysicsState& s = P();
  s.rayHits.clear();
  for (const auto& w : s.worlds) w->QueryRay3D(origin, direction, maxDistance, layerMask, s.rayHits);
  const int n = Finish(s.rayHits, out, maxCount);
  s.rayHits.clear();
  return n;
}

int Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, std::vector<RaycastHit2D>& out, float distance,
                          int maxCount, std::uint32_t layerMask) {
  PhysicsState& s = P();
  s.rayHits.clear();
  for (const auto& w : s.worlds) w->QueryRay2D(origin, direction, distance, layerMask, s.rayHits);
  const int n = Finish(s.rayHits, out, maxCount);
  s.rayHits.clear();
  return n;
}

int Physics2D::worldCount() { return int(P().worlds.size()); }

int Physics2D::bodyCount() {
  int n = 0;
  for (const auto& w : P().worlds) n += w->bodyCount();
  return n;
}

}  // namespace engine
