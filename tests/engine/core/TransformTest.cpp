/*
 * Checks how local and world placement are derived from each other through the parent chain, and
 * how moving a Transform to another parent affects position, activation and sibling order.
 * Expected values are small enough to work out by hand.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace engine::test;

namespace {
::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b) {
  // Allows 0.0001 per axis, as rotating by 90 degrees in floating point seldom gives exact zeros.
  if (glm::all(glm::epsilonEqual(a, b, 1e-4f))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}
}  // namespace

class TransformTest : public CoreTest {};

TEST_F(TransformTest, WorldPlacementComposesTranslationRotationAndScale) {
  Transform* parent = GameObject::Create("P")->transform();
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalRotation(90);
  parent->setLocalScale({2, 2, 1});
  Transform* child = GameObject::Create("C", parent)->transform();
  child->setLocalPosition({1, 0, 0});
  // Scale first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2,
  // 0) and moves to (10, 2, 0).
  EXPECT_TRUE(Near(child->position(), {10, 2, 0}));
  EXPECT_FLOAT_EQ(child->rotation(), 90.f);
  EXPECT_TRUE(Near(child->lossyScale(), {2, 2, 1}));
  EXPECT_TRUE(Near(child->InverseTransformPoint(child->position()), {0, 0, 0}));

  child->setPosition({10, 4, 0});
  // The same steps undone: minus the parent's position leaves (0, 4, 0), turning back gives (4, 0,
  // 0), and halving gives (2, 0, 0).
  EXPECT_TRUE(Near(child->localPosition(), {2, 0, 0}));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  Transform* a = GameObject::Create("A")->transform();
  a->setLocalPosition({5, 5, 0});
  a->setLocalScale({2, 2, 1});
  Transform* b = GameObject::Create("B")->transform();
  b->setLocalPosition({1, 1, 0});

  b->SetParent(a, true);
  EXPECT_TRUE(Near(b->position(), {1, 1, 0}));
  // From world 1, minus the parent's 5, over its scale 2, gives -2. The local scale has to become
  // one half for the world scale to stay 1.
  EXPECT_TRUE(Near(b->localPosition(), {-2, -2, 0}));
  EXPECT_TRUE(Near(b->lossyScale(), {1, 1, 1}));

  // Keeping the local values while detaching turns the local (-2, -2, 0) into the world position.
  b->SetParent(nullptr, false);
  EXPECT_TRUE(Near(b->position(), {-2, -2, 0}));
  EXPECT_EQ(b->parent(), nullptr);

  // A cycle is refused.
  b->SetParent(a, false);
  LogCapture log;
  // b is already a child of a, so this would close a loop. The call logs and leaves both parents
  // as they were.
  a->SetParent(b, false);
  EXPECT_TRUE(log.Contains("own descendant"));
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  GameObject* go = GameObject::Create("Go");
  auto* rec = go->AddComponent<Recorder>();
  rec->label = "g";
  // Drops what adding the component journalled, so the single OnDisable below comes from the
  // reparenting alone.
  Journal().clear();
  go->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_THAT(Journal(), ::testing::ElementsAre("g:OnDisable"));
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
  Transform* p = GameObject::Create("P")->transform();
  Transform* a = GameObject::Create("a", p)->transform();
  Transform* b = GameObject::Create("b", p)->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  // The order becomes c, a, b. Moving a to the end then gives c, b, a.
  c->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), a);
  // A negative index is clamped to 0, giving b, c, a.
  b->SetSiblingIndex(-5);
  EXPECT_EQ(p->GetChild(0), b);
  LogCapture log;
  // Three children make 0 to 2 the valid range. Beyond it the answer is null with a log line.
  EXPECT_EQ(p->GetChild(3), nullptr);
  EXPECT_TRUE(log.Contains("out of range"));
}
