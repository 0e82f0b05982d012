#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "frame/ZRUtility.h"

namespace Zarn {
namespace {

class ZRUtilitySceneTest : public ::testing::Test {
protected:
  void SetUp() override { engine::SceneManager::CreateScene("UtilityTest"); }
  void TearDown() override { engine::SceneManager::Reset(); }
};

TEST_F(ZRUtilitySceneTest, GetTopObjectFindsRootsOnlyFirstFirst) {
  engine::GameObject* first = engine::GameObject::Create("Panel");
  engine::GameObject::Create("Panel");
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject::Create("Nested", holder->transform());
  EXPECT_EQ(ZRUtility::GetTopObject("Panel"), first);
  EXPECT_EQ(ZRUtility::GetTopObject("Nested"), nullptr) << "children are not top objects";
  EXPECT_EQ(ZRUtility::GetTopObject("Missing"), nullptr);
}

TEST_F(ZRUtilitySceneTest, DestroyChildrenAndResetLocalTransform) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  engine::Ref<engine::GameObject> a = engine::GameObject::Create("A", parent->transform());
  engine::Ref<engine::GameObject> b = engine::GameObject::Create("B", parent->transform());
  ZRUtility::DestroyChildren(parent->transform());
  EXPECT_TRUE(a && b) << "destroying is deferred to the end of the frame";
  engine::ProcessPendingDestroys();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(parent->transform()->childCount(), 0);

  engine::Transform* t = parent->transform();
  t->setLocalPosition({1, 2, 3});
  t->setLocalRotation(45);
  t->setLocalScale({2, 2, 2});
  ZRUtility::ResetLocalTransform(t);
  EXPECT_EQ(t->localPosition(), glm::vec3(0));
  EXPECT_EQ(t->localRotation(), 0.f);
  EXPECT_EQ(t->localScale(), glm::vec3(1));
  ZRUtility::DestroyChildren(nullptr);
  ZRUtility::ResetLocalTransform(nullptr);
}

}  // namespace
}  // namespace Zarn
