// 200 bodies (half circles, half boxes) dropped into a walled pit, stepped at 50 Hz: once as
// engine objects with Rigidbody2D and colliders (transforms synced both ways, trigger pass,
// callbacks), once on a bare Box2D world with the same shapes. Both start from the same
// pile after 100 warm-up steps and run the same fixed number of steps, so sleeping bodies
// affect both alike. A third case adds 20 trigger zones over the pit to the engine scene.
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kBodies = 200;
constexpr float kStep = 0.02f;
constexpr int kWarmUp = 100;
constexpr int kSteps = 2000;

glm::vec2 StartOf(int i) { return {-4.5f + float(i % 10), 1.f + float(i / 10) * 1.1f}; }

void BuildEngineScene(int triggers) {
  using namespace engine;
  auto wall = [](glm::vec2 at, glm::vec2 size) {
    GameObject* go = GameObject::Create("Wall");
    go->transform()->setPosition(glm::vec3(at, 0.f));
    go->AddComponent<BoxCollider2D>()->setSize(size);
  };
  wall({0.f, -0.5f}, {12.f, 1.f});
  wall({-6.f, 10.f}, {1.f, 22.f});
  wall({6.f, 10.f}, {1.f, 22.f});
  for (int i = 0; i < kBodies; ++i) {
    GameObject* go = GameObject::Create("Body");
    go->transform()->setPosition(glm::vec3(StartOf(i), 0.f));
    go->AddComponent<Rigidbody2D>();
    if (i % 2) {
      go->AddComponent<CircleCollider2D>()->setRadius(0.4f);
    } else {
      go->AddComponent<BoxCollider2D>()->setSize({0.8f, 0.8f});
    }
  }
  for (int i = 0; i < triggers; ++i) {
    GameObject* go = GameObject::Create("Zone");
    go->transform()->setPosition({-5.f + float(i % 5) * 2.5f, 1.f + float(i / 5) * 3.f, 0.f});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->setSize({2.f, 2.f});
    box->setIsTrigger(true);
  }
}

void EngineStep(benchmark::State& state, int triggers) {
  engine::Engine::Reset();
  engine::Physics2D::Reset();
  BuildEngineScene(triggers);
  for (int i = 0; i < kWarmUp; ++i) engine::Physics2D::Simulate(kStep);
  for (auto _ : state) engine::Physics2D::Simulate(kStep);
  state.counters["bodies"] = engine::Physics2D::bodyCount();
  engine::Engine::Reset();
  engine::Physics2D::Reset();
}

void BM_EnginePhysicsStep200Bodies(benchmark::State& state) { EngineStep(state, 0); }
void BM_EnginePhysicsStep200BodiesAnd20Triggers(benchmark::State& state) { EngineStep(state, 20); }

void BM_BareBox2DStep200Bodies(benchmark::State& state) {
  b2World world(b2Vec2(0.f, -9.81f));
  auto wall = [&](glm::vec2 at, glm::vec2 size) {
    b2BodyDef def;
    def.position.Set(at.x, at.y);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.4f;
    world.CreateBody(&def)->CreateFixture(&fd);
  };
  wall({0.f, -0.5f}, {12.f, 1.f});
  wall({-6.f, 10.f}, {1.f, 22.f});
  wall({6.f, 10.f}, {1.f, 22.f});
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    const glm::vec2 p = StartOf(i);
    def.position.Set(p.x, p.y);
    def.angularDamping = 0.05f;  // the engine's default angular drag
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fd;
    fd.friction = 0.4f;
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    fd.shape = (i % 2) ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&box);
    // Every body weighs 1 kg, as a Rigidbody2D does by default.
    fd.density = (i % 2) ? 1.f / (b2_pi * 0.4f * 0.4f) : 1.f / (0.8f * 0.8f);
    body->CreateFixture(&fd);
  }
  for (int i = 0; i < kWarmUp; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.counters["bodies"] = kBodies;
}

}  // namespace

BENCHMARK(BM_EnginePhysicsStep200Bodies)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep200Bodies)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePhysicsStep200BodiesAnd20Triggers)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
