// The sample level, written only as content (content/Scenes/SampleLevel.scene.json), played
// headless through the real frame loop: scripted taps on the lamp reach its button through
// the 2D physics raycaster, the button sends "TAP" to the level's state machine, which
// counts taps and plays a tween on the lamp each time; the third tap drops the apple onto
// the floor with physics, and the machine reaches its win state.
#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/InputScript.h"
#include "common/ProcessReset.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "fsm/FsmActionRegistry.h"
#include "fsm/FsmGlobals.h"
#include "fsm/StateMachine.h"
#include "tween/TweenManager.h"

namespace engine {
namespace {

class SampleLevelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    Resources::SetContentRoot(QUILLON_CONTENT_DIR);
    ProjectSettings::Load(QUILLON_CONTENT_DIR);
    Time::setFixedDeltaTime(ProjectSettings::data().fixedStep);
    RegisterEngineTypes(TypeRegistry::Instance());
    RenderSystem::Install();
    ParticleSystem::Install();
    Physics2D::Install();
    AnimationSystem::Install();
    InstallUi();
    fsm::RegisterFsmTypes(TypeRegistry::Instance());
    tween::TweenManager::InstallFrameHook();
    m_backend = std::make_unique<HeadlessBackend>();
    m_backend->SetObjectLocator(&Engine::ScreenPointOfObject);
    BeginPlatformRun(*m_backend);
    ASSERT_EQ(SceneManager::LoadScene("SampleLevel"), "");
    machine = fsm::StateMachine::Find(*Root("Level"), "SampleLevel");
    ASSERT_NE(machine, nullptr);
  }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    testsupport::ResetProcessState();
  }

  void Play(const std::string& script, int frames, const std::function<void()>& eachFrame = {}) {
    std::string error;
    auto parsed = InputScript::Parse(script, "taps.json", error);
    ASSERT_TRUE(parsed) << error;
    m_backend->SetScript(*parsed);
    for (int i = 0; i < frames; ++i) {
      Engine::Frame(*m_backend);
      if (eachFrame) eachFrame();
    }
    EXPECT_TRUE(m_backend->ScriptFailures().empty());
  }

  // A root object of the level by name, active or not.
  static GameObject* Root(std::string_view name) {
    for (GameObject* go : SceneManager::GetActiveScene().GetRootGameObjects())
      if (go->name() == name) return go;
    return nullptr;
  }

  int Taps() const { return *machine->fsm().variables().Get<int>("taps"); }

  std::unique_ptr<HeadlessBackend> m_backend;
  fsm::StateMachine* machine = nullptr;
};

constexpr const char* kThreeTaps = R"([
  {"frame": 5, "type": "tap", "object": "Lamp"},
  {"frame": 30, "type": "tap", "object": "Lamp"},
  {"frame": 55, "type": "tap", "object": "Lamp"}])";

TEST_F(SampleLevelTest, ThreeTapsDropTheAppleAndWin) {
  GameObject* lamp = Root("Lamp");
  GameObject* apple = Root("Apple");
  ASSERT_TRUE(lamp && apple);
  EXPECT_EQ(machine->currentStateName(), "");
  float widest = 0.f;
  float lowest = 100.f;
  Play(kThreeTaps, 80, [&] {
    widest = std::max(widest, lamp->transform()->localScale().x);
    if (apple->activeSelf()) lowest = std::min(lowest, apple->transform()->position().y);
  });
  EXPECT_EQ(Taps(), 3);
  EXPECT_GT(widest, 2.3f);  // each tap's tween grew the lamp
  EXPECT_TRUE(apple->activeSelf());
  Play("[]", 120);  // the apple lands and the wait after the drop runs out
  EXPECT_EQ(machine->currentStateName(), "Won");
  // It fell under gravity and came to rest on the floor (top at -5.76, radius 0.48).
  EXPECT_NEAR(apple->transform()->position().y, -5.28f, 0.05f);
  EXPECT_NEAR(lamp->transform()->localScale().x, 2.f, 1e-3f);  // back to size after the last tween
  // The win state changed the lamp's picture, made it glow and showed the text and confetti.
  EXPECT_EQ(lamp->GetComponent<SpriteRenderer>()->sprite()->name(), "green_triangle");
  EXPECT_TRUE(lamp->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Glow"));
  EXPECT_TRUE(Root("WinText")->activeSelf());
  EXPECT_GT(Root("Confetti")->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_TRUE(machine->fsm().log().empty()) << machine->fsm().log().front();
}

TEST_F(SampleLevelTest, TwoTapsAndTapsBesideTheLampDoNotWin) {
  Play(R"([
    {"frame": 5, "type": "tap", "object": "Lamp"},
    {"frame": 30, "type": "tap", "x": 100, "y": 1800},
    {"frame": 55, "type": "tap", "object": "Lamp"}])",
       150);
  EXPECT_EQ(Taps(), 2);
  EXPECT_EQ(machine->currentStateName(), "Waiting");
  EXPECT_FALSE(Root("Apple")->activeSelf());
}

}  // namespace
}  // namespace engine
