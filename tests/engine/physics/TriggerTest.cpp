#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"

namespace engine::physics_test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class TriggerTest : public PhysicsTest {
protected:
  // Two static triggers overlapping on x in [1, 2]: A spans [0, 2], B spans [1, 3].
  void SetUp() override {
    PhysicsTest::SetUp();
    a = Make("A", {1.f, 0.f});
    Box(a, {2.f, 2.f}, true);
    Probe(a);
    b = Make("B", {2.f, 0.f});
    Box(b, {2.f, 2.f}, true);
    Probe(b);
    mover = Make("Mover", {-3.f, 0.f});
    mover->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    Box(mover, {0.2f, 0.2f});
    probe = Probe(mover);
    Frames(1);
  }
  void MoveTo(float x) {
    mover->transform()->setPosition({x, 0.f, 0.f});
    journal.clear();
    Frames(1);
  }

  GameObject *a = nullptr, *b = nullptr, *mover = nullptr;
  ContactProbe* probe = nullptr;
};

TEST_F(TriggerTest, PassingTwoOverlappingTriggersEntersTwiceAndLeavesAfterTheSecond) {
  MoveTo(0.5f);
  EXPECT_THAT(journal, UnorderedElementsAre("A:enter:Mover", "Mover:enter:A"));
  MoveTo(1.5f);
  EXPECT_THAT(journal, UnorderedElementsAre("B:enter:Mover", "Mover:enter:B"));
  EXPECT_EQ(probe->overlapping, 2);
  MoveTo(1.6f);
  EXPECT_THAT(journal, IsEmpty());  // staying inside raises nothing
  MoveTo(2.5f);
  EXPECT_THAT(journal, UnorderedElementsAre("A:exit:Mover", "Mover:exit:A"));
  MoveTo(5.f);
  EXPECT_THAT(journal, UnorderedElementsAre("B:exit:Mover", "Mover:exit:B"));
  EXPECT_EQ(probe->hoverEnters, 1);
  EXPECT_EQ(probe->hoverExits, 1);
  EXPECT_EQ(probe->overlapping, 0);
}

// A kept object (say a drag image on the persistent UI canvas) meets the active scene's
// colliders, before and after the active scene changes.
TEST_F(TriggerTest, KeptObjectsMeetTheActiveScenesColliders) {
  DontDestroyOnLoad(mover);
  MoveTo(0.5f);
  EXPECT_THAT(journal, UnorderedElementsAre("A:enter:Mover", "Mover:enter:A"));
  MoveTo(-3.f);
  EXPECT_THAT(journal, UnorderedElementsAre("A:exit:Mover", "Mover:exit:A"));
  ASSERT_EQ(SceneManager::LoadSceneFromText("Next", R"({"objects": [
      {"id": 1, "name": "Crate", "transform": {"position": [5, 0, 0]},
       "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}, {"type": "ContactProbe"}]}]})",
                                            "Next.scene.json"),
            "");
  Frames(1);
  journal.clear();
  MoveTo(5.f);
  EXPECT_THAT(journal, ::testing::Contains("Mover:enter:Crate"));
  EXPECT_EQ(Physics2D::worldCount(), 1);
}

TEST_F(TriggerTest, StaticShapesNeverTriggerEachOther) {
  // A and B overlap from the start but neither has a rigidbody.
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TriggerTest, DeactivatingRaisesExitsAtOnceToTheOthers) {
  MoveTo(1.5f);
  journal.clear();
  mover->SetActive(false);
  // The mover's own components are inactive; the triggers hear of the exits right away.
  EXPECT_THAT(journal, UnorderedElementsAre("A:exit:Mover", "B:exit:Mover"));
  journal.clear();
  Frames(2);
  EXPECT_THAT(journal, IsEmpty());
  mover->SetActive(true);
  Frames(1);
  EXPECT_THAT(journal, UnorderedElementsAre("A:enter:Mover", "Mover:enter:A", "B:enter:Mover", "Mover:enter:B"));
}

TEST_F(TriggerTest, DestroyingATriggerFromACallbackRaisesItsExitOnce) {
  // The way a catcher removes what it caught: destroy the other object on enter.
  probe->onEnter = [](Collider2D& other) { Destroy(other.gameObject()); };
  MoveTo(0.5f);
  // Both sides hear the enter (in either order); the exit comes with the end-of-frame destroy.
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 2),
              UnorderedElementsAre("A:enter:Mover", "Mover:enter:A"));
  EXPECT_EQ(journal[2], "Mover:exit:A");
  journal.clear();
  Frames(3);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TriggerTest, ColliderCreatedDuringACallbackJoinsAtTheNextStep) {
  probe->onEnter = [this](Collider2D& other) {
    if (other.gameObject()->name() != "A") return;
    GameObject* late = Make("Late", {-0.f, 0.f});
    Box(late, {1.f, 1.f}, true);
    Probe(late);
  };
  MoveTo(0.f);
  EXPECT_THAT(journal, UnorderedElementsAre("A:enter:Mover", "Mover:enter:A"));
  journal.clear();
  Frames(1);
  EXPECT_THAT(journal, UnorderedElementsAre("Late:enter:Mover", "Mover:enter:Late"));
}

TEST_F(TriggerTest, DisabledComponentStillHearsButIgnoredLayerDoesNot) {
  probe->setEnabled(false);
  MoveTo(0.5f);
  EXPECT_THAT(journal, UnorderedElementsAre("A:enter:Mover", "Mover:enter:A"));
  // "Ghost" never meets "Default" (ProjectSettings.json of the test content).
  MoveTo(-3.f);
  mover->setLayer(ProjectSettings::NameToLayer("Ghost"));
  MoveTo(0.5f);
  EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace engine::physics_test
