#pragma once
// Physics tests: a fresh engine around each test, the physics types and hook installed, the
// settings of tests/testdata/physics/content, and frames driven at a fixed 20 ms.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProcessReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Time.h"
#include "engine/resources/Resources.h"

namespace engine::physics_test {

// Writes every contact callback of its object into a shared journal, and keeps the count of
// overlapping triggers the way a hover effect does (enter once, exit after the last).
class ContactProbe : public Component {
public:
  std::vector<std::string>* journal = nullptr;
  int overlapping = 0;
  int hoverEnters = 0;
  int hoverExits = 0;
  std::function<void(Collider2D&)> onEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    Note("enter", other);
    if (overlapping++ == 0) ++hoverEnters;
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    Note("exit", other);
    if (--overlapping == 0) ++hoverExits;
  }
  void OnCollisionEnter2D(Collision2D& c) override {
    lastCollision = c;
    Note("collide", *c.collider);
  }
  Collision2D lastCollision;

private:
  void Note(const char* what, Collider2D& other) {
    if (journal) journal->push_back(gameObject()->name() + ":" + what + ":" + other.gameObject()->name());
  }
};

class PhysicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    std::string root = QUILLON_TEST_DATA;
    root.append("/physics/content");
    Resources::SetContentRoot(root);
    ProjectSettings::Load(root);
    Time::setFixedDeltaTime(ProjectSettings::data().fixedStep);
    RegisterEngineTypes(TypeRegistry::Instance());
    TypeRegistry::Instance().Register<ContactProbe>("ContactProbe").Base<Component>();
    Physics2D::Install();
  }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    testsupport::ResetProcessState();
  }

  // Whole update passes (the Physics phase first) at a steady frame time.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) {
      m_now += dt;
      Time::Advance(m_now);
      Engine::RunUpdatePasses();
    }
  }

  GameObject* Make(const std::string& name, glm::vec2 at, float z = 0.f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(glm::vec3(at, z));
    return go;
  }
  ContactProbe* Probe(GameObject* go) {
    auto* p = go->AddComponent<ContactProbe>();
    p->journal = &journal;
    return p;
  }
  BoxCollider2D* Box(GameObject* go, glm::vec2 size, bool trigger = false) {
    auto* b = go->AddComponent<BoxCollider2D>();
    b->setSize(size);
    b->setIsTrigger(trigger);
    return b;
  }

  std::vector<std::string> journal;
  double m_now = 0.0;
};

}  // namespace engine::physics_test
