// Particle systems driven through the engine's frame passes at a fixed frame time.
#include <gtest/gtest.h>

#include "common/ProcessReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Loads emitters from scene text and steps the engine with a hand-driven clock, which makes birth
// and death counts exact. ProcessReset runs before and after each test because registry, scenes,
// time and physics are global.
class ParticleSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    Resources::SetContentRoot(QUILLON_CONTENT_DIR);
    // Scene text names components by type string, so the types must be registered before any scene
    // is loaded.
    RegisterEngineTypes(TypeRegistry::Instance());
    RenderSystem::Install();
    ParticleSystem::Install();
  }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    testsupport::ResetProcessState();
  }

  // Loads one emitter object from JSON component fields.
  ParticleSystem* Load(const std::string& fields) {
    // The comma is added only when there are extra fields, which keeps the JSON valid for an empty
    // argument.
    const std::string scene = R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem")" +
                              (fields.empty() ? "" : ", " + fields) + "}]}]}";
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
    // After a failed load the function can return null.
    EXPECT_EQ(SceneManager::LoadSceneFromText("Smoke", scene, "Smoke.scene.json"), "");
    GameObject* go = GameObject::Find("Smoke");
    return go ? go->GetComponent<ParticleSystem>() : nullptr;
  }

  // Time::Advance takes an absolute clock reading and works out the delta itself, so the reading
  // has to keep growing across calls. Passing dt directly would give empty frames after the first.
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      m_now += dt;
      Time::Advance(m_now);
      Engine::RunUpdatePasses();
    }
  }
  // Clock reading in seconds. It starts at 0 in each test, since gtest builds a new fixture object
  // for each.
  double m_now = 0.0;
};

// At 10 per second, each 0.1 s frame owes exactly one birth. The list's front is the oldest
// particle; it has moved for 4 of the 5 frames, so 4 * 0.1 s * 2 units/s = 0.8.
TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
  ParticleSystem* ps = Load(R"("emissionRate": 10, "startLifetime": 1, "startSpeed": 2)");
  ASSERT_NE(ps, nullptr);
  Frames(5);  // 0.5 s at 10 per second
  EXPECT_EQ(ps->particleCount(), 5);
  // The first particle was born at the end of the first frame and moved up since.
  EXPECT_NEAR(ps->particles().front().position.y, 0.8f, 1e-4f);
  Frames(20);  // steady state: a second's worth alive
  EXPECT_EQ(ps->particleCount(), 10);
  // Stop ends the births but leaves living particles to age out, which takes one lifetime: 10
  // frames.
  ps->Stop();
  Frames(10);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, FractionalRatesCarryOverAndSmokeThickensWithTheRate) {
  // The lifetime of 100 s rules out deaths, so the count equals the births so far.
  ParticleSystem* ps = Load(R"("emissionRate": 2.5, "startLifetime": 100)");
  Frames(10);  // 1 s: 2.5 owed, 2 born
  EXPECT_EQ(ps->particleCount(), 2);
  // The half particle left over from the first second completes the fifth one here: 2 * 2.5 = 5.
  Frames(10);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->setEmissionRate(20);
  // One second at the new rate adds 20 to the 5 already alive.
  Frames(10);
  EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionWithoutABurstWhenRoomFrees) {
  ParticleSystem* ps = Load(R"("emissionRate": 100, "startLifetime": 0.45, "maxParticles": 7)");
  // 30 births fall due in 0.3 s, but only 7 fit.
  Frames(3);
  EXPECT_EQ(ps->particleCount(), 7);
  ps->Emit(5);  // explicit births honour the cap too
  EXPECT_EQ(ps->particleCount(), 7);
  // Lowering the cap drops the surplus at once.
  ps->setMaxParticles(3);
  EXPECT_EQ(ps->particleCount(), 3);
  // All the particles outlive their 0.45 s in this second, so room does free up; births refused
  // earlier must not then arrive together.
  Frames(10);
  EXPECT_LE(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, OneShotStopsAfterItsDurationAndLoopingGoesOn) {
  ParticleSystem* once = Load(R"("looping": false, "duration": 0.5, "emissionRate": 10, "startLifetime": 0.3)");
  // Births end at 0.5 s and the last particle lives 0.3 s longer, so nothing is left after 1 s.
  Frames(10);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_EQ(once->particleCount(), 0);
  ParticleSystem* loop = Load(R"("duration": 0.5, "emissionRate": 10, "startLifetime": 0.3)");
  Frames(10);
  EXPECT_TRUE(loop->isEmitting());
  // Past its duration the loop still emits, and 10 per second * 0.3 s keeps 3 alive.
  EXPECT_EQ(loop->particleCount(), 3);
}

TEST_F(ParticleSystemTest, GravityBendsParticlesAndSizeAndColourFollowTheirAge) {
  // The modifier of -0.5 turns a gravity of -10 into an upward 5 units/s².
  Physics2D::setGravity({0.f, -10.f});
  ParticleSystem* ps = Load(R"("emissionRate": 0, "playOnAwake": false, "startSpeed": 0, "startLifetime": 2,
      "gravityModifier": -0.5, "startSize": 1, "endSize": 3, "startColor": [1,1,1,1], "endColor": [1,1,1,0])");
  // Emit works although the system is not playing, and with a rate of 0 this stays the only
  // particle.
  ps->Emit(1);
  Frames(10);  // 1 s rising at 5 units/s²
  const Particle& p = ps->particles().front();
  // A loose bound on purpose: the exact path gives 0.5 * 5 * 1² = 2.5, and stepping in 0.1 s
  // frames strays a little from that.
  EXPECT_GT(p.position.y, 2.f);
  EXPECT_NEAR(p.velocity.y, 5.f, 1e-3f);
  // The age is 1 s of 2 s, so both values are halfway: size 1 + (3 - 1) * 0.5 = 2, alpha from 1 to
  // 0.5.
  EXPECT_NEAR(ps->SizeOf(p), 2.f, 1e-3f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleThroughTheCamera) {
  const char* scene = R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 5}], "transform": {"position": [0,0,-10]}},
    {"name": "Smoke", "components": [{"type": "ParticleSystem", "emissionRate": 10, "startSpeed": 0,
      "sprite": "Sample/blue_circle", "startSize": 0.5}]}]})";
  ASSERT_EQ(SceneManager::LoadSceneFromText("Draw", scene, "Draw.scene.json"), "");
  Frames(4);
  DrawList list;
  // Builds the draw list directly, without handing a frame to a backend.
  RenderSystem::BuildFrame(list);
  ASSERT_FALSE(list.passes().empty());
  int quads = 0;
  for (const DrawCommand& c : list.passes().front().commands)
    if (const auto* q = std::get_if<QuadCommand>(&c.item)) {
      ++quads;
      EXPECT_NE(q->texture, nullptr);
    }
  // Four frames of 0.1 s at 10 per second make four particles, each drawn as its own quad.
  EXPECT_EQ(quads, 4);
}

TEST_F(ParticleSystemTest, ContentOutsideTheFieldBoundsIsAContentErrorWithItsPath) {
  struct Case {
    const char* fields;
    const char* error;
  };
  // Each pair holds the faulty field and the end of the message expected for it.
  const Case cases[] = {
      {R"("startLifetime": 0)", "startLifetime: 0 is out of range: must be > 0"},
      {R"("duration": -1)", "duration: -1 is out of range: must be > 0"},
      {R"("maxParticles": -4)", "maxParticles: -4 is out of range: must be >= 0"},
      {R"("emissionRate": -0.5)", "emissionRate: -0.5 is out of range: must be >= 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string scene = std::string(R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem", )") +
                              c.fields + "}]}]}";
    const std::string error = SceneManager::LoadSceneFromText("Smoke", scene, "Smoke.scene.json");
    // The loader returns its error as text, made of the file name, the path to the field and the
    // reason. Both indices are 0 because the scene has one object with one component.
    EXPECT_EQ(error, std::string("Smoke.scene.json: /objects/0/components/0/") + c.error);
  }
}

TEST_F(ParticleSystemTest, ImpossibleSettingsFromCodeAreMendedWithAWarning) {
  GameObject* go = GameObject::Create("Sparks");
  // An inactive object holds Awake back, so the bad values can be set before the component checks
  // them.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->setStartLifetime(0.f);
  ps->setDuration(-1.f);
  // Capture starts after the setters, so the warning found below comes from the activation.
  LogCapture log;
  go->SetActive(true);  // Awake
  EXPECT_GT(ps->startLifetime(), 0.f);
  EXPECT_GT(ps->duration(), 0.f);
  EXPECT_TRUE(log.Contains("startLifetime"));
}

}  // namespace
}  // namespace engine
