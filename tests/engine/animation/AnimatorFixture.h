/*
 * Builds a small scene for animator tests and gives them two ways to move time. Set-up resets the
 * process, registers the types and event methods, then loads the scene, since the JSON can only
 * name types that are already registered. A test then either calls the animator's Update itself or
 * uses Frames to run whole engine passes. Poses are read back from the door and the lid, and
 * events from the sink on the door.
 */
#pragma once
// Animator tests: a door with a lid, built from scene JSON, with clips from
// tests/testdata/animation/content and a component that takes the clips' events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProcessReset.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace engine::animation_test {

class EventSink : public Component {
public:
  int hits = 0;
  int counted = 0;
  std::vector<std::string> notes;
  bool disableOnHit = false;  // what a completion handler does with a finished animator

  // The clips' events arrive here while the animator is updating, so with disableOnHit set the
  // animator is switched off from inside its own update.
  void Hit() {
    ++hits;
    if (disableOnHit) GetComponent<Animator>()->setEnabled(false);
  }
  void Note(const std::string& text) { notes.push_back(text); }
  void Count(int n) { counted += n; }
};

// The door starts at x 5 and y 5, away from the poses the tests expect, so a pose that was never
// applied shows up. Chain plays the Open clip at double speed and then hands over to Spin.
inline const char* kDoorScene = R"({"objects": [
  {"id": 1, "name": "Door", "transform": {"position": [5, 5, 3]},
   "components": [
     {"type": "SpriteRenderer"},
     {"type": "EventSink"},
     {"type": "Animator", "defaultState": "Open", "states": [
       {"name": "Open", "clip": "Animations/Open"},
       {"name": "Spin", "clip": "Animations/Spin", "loop": true},
       {"name": "Blink", "clip": "Animations/Blink"},
       {"name": "Chain", "clip": "Animations/Open", "speed": 2, "next": "Spin"},
       {"name": "Broken", "clip": "Animations/Broken"},
       {"name": "Missing", "clip": "Animations/Nowhere"}]}],
   "children": [{"id": 2, "name": "Lid"}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The same reset runs before and after each test, so neither depends on the other having
    // cleaned up.
    ResetAll();
    std::string root = QUILLON_TEST_DATA;
    root.append("/animation/content");
    Resources::SetContentRoot(root);
    RegisterEngineTypes(TypeRegistry::Instance());
    RenderSystem::RegisterTypes(TypeRegistry::Instance());
    RenderSystem::RegisterLoaders();
    // Clip events find their handler by these registered names.
    TypeRegistry::Instance()
        .Register<EventSink>("EventSink")
        .Base<Component>()
        .Method("Hit", &EventSink::Hit)
        .Method("Note", &EventSink::Note)
        .Method("Count", &EventSink::Count);
    AnimationSystem::Install();
    ASSERT_EQ(SceneManager::LoadSceneFromText("Door", kDoorScene, "Door.scene.json"), "");
    door = GameObject::Find("Door");
    lid = GameObject::Find("Door/Lid");
    animator = door->GetComponent<Animator>();
    sink = door->GetComponent<EventSink>();
  }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    testsupport::ResetProcessState();
  }

  // Whole update passes (animators advance in the Animation phase).
  void Frames(int n, double dt = 0.05) {
    // Time::Advance is given the running total, not the step. The total is kept between calls, so
    // Frames(10) followed by Frames(30) ends at 2.0 seconds.
    for (int i = 0; i < n; ++i) {
      m_now += dt;
      Time::Advance(m_now);
      Engine::RunUpdatePasses();
    }
  }

  GameObject* door = nullptr;
  GameObject* lid = nullptr;
  Animator* animator = nullptr;
  EventSink* sink = nullptr;
  double m_now = 0.0;
};

}  // namespace engine::animation_test
