/*
 * Lets bodies fall, move and be destroyed in a small world, then reads the transforms, the contact
 * journal and point queries to see that they agree. Nothing is simulated until Frames runs, and
 * each frame is 20 ms, so 50 frames make one second. Probes write contacts to the shared journal
 * as "listener:event:other", which lets a test check both sides of a contact. Later tests cover
 * what must survive a change of structure: a removed body, a clone, a scene load and rejected
 * settings.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "engine/core/Instantiate.h"

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BodyTest : public PhysicsTest {
protected:
  // The centre at -0.5 and the height of 1 put the top surface at y = 0. There is no Rigidbody2D,
  // so the floor is static and contacts report a null body for it.
  GameObject* Floor() {
    GameObject* floor = Make("Floor", {0.f, -0.5f});
    floor->setTag("floor");
    Box(floor, {20.f, 1.f});
    Probe(floor);
    return floor;
  }
  // With a radius of 0.5 a ball at rest on the floor has its centre at y = 0.5.
  GameObject* Ball(glm::vec2 at) {
    GameObject* ball = Make("Ball", at);
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->setRadius(0.5f);
    Probe(ball);
    return ball;
  }
};

TEST_F(BodyTest, DynamicBodyFallsOntoTheFloorAndBothHearOfTheCollisionOnce) {
  Floor();
  GameObject* ball = Ball({0.f, 3.f});
  Frames(10);
  EXPECT_LT(ball->transform()->position().y, 3.f);  // falling, written back to the transform
  EXPECT_THAT(journal, IsEmpty());
  Frames(90);
  // The ball lands and then lies on the floor within these 90 frames. One entry for each side
  // shows that a lasting contact is not reported again.
  EXPECT_THAT(journal, ::testing::UnorderedElementsAre("Ball:collide:Floor", "Floor:collide:Ball"));
  // This is the ball's view of the contact: rigidbody belongs to the floor and is null, while
  // otherRigidbody is the ball's own.
  const Collision2D& hit = ball->GetComponent<ContactProbe>()->lastCollision;
  ASSERT_NE(hit.gameObject(), nullptr);
  EXPECT_TRUE(hit.gameObject()->CompareTag("floor"));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.otherRigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].normal.y, -1.f, 1e-3f);         // from the ball towards the floor
  EXPECT_GT(hit.relativeVelocity.y, 1.f);                     // the floor comes up at the ball
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);  // resting on the floor
}

TEST_F(BodyTest, IgnoredLayerFallsThroughAndTimeScaleZeroStopsTheWorld) {
  Floor();
  GameObject* ghost = Ball({0.f, 1.f});
  ghost->setLayer(ProjectSettings::NameToLayer("Ghost"));
  Frames(60);
  EXPECT_THAT(journal, IsEmpty());
  const float y = ghost->transform()->position().y;
  // A ball stopped by the floor would stay near 0.5, so a value below -2 shows that it passed
  // through.
  EXPECT_LT(y, -2.f);

  Time::setTimeScale(0.f);
  Frames(30);
  EXPECT_FLOAT_EQ(ghost->transform()->position().y, y);
}

TEST_F(BodyTest, KinematicAndStaticBodiesFollowTheirTransformsAndKinematicMovesByVelocity) {
  GameObject* kin = Make("Kin", {0.f, 0.f});
  auto* rb = kin->AddComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  Box(kin, {1.f, 1.f});
  rb->setVelocity({1.f, 0.f});
  Frames(50);  // one second
  EXPECT_NEAR(kin->transform()->position().x, 1.f, 1e-3f);

  // The velocity has to be cleared first. At 1 unit per second the next frame would add 0.02 and
  // miss the tolerance of 1e-4 around 10.
  rb->setVelocity({0.f, 0.f});
  kin->transform()->setPosition({10.f, 0.f, 0.f});
  Frames(1);
  EXPECT_NEAR(rb->position().x, 10.f, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({10.f, 0.f}), kin->GetComponent<Collider2D>());
}

// The arm has no body of its own, so its collider belongs to the nearest body above it, the
// parent's, and falls with it.
TEST_F(BodyTest, ColliderOnAChildMovesWithItsParentsBodyUntilTheBodyGoes) {
  GameObject* parent = Ball({0.f, 5.f});
  GameObject* arm = GameObject::Create("Arm", parent->transform());
  arm->transform()->setLocalPosition({2.f, 0.f, 0.f});
  BoxCollider2D* box = Box(arm, {1.f, 1.f});
  EXPECT_EQ(box->attachedRigidbody(), parent->GetComponent<Rigidbody2D>());
  Frames(25);
  const float y = arm->transform()->position().y;
  EXPECT_LT(y, 4.f);
  EXPECT_EQ(Physics2D::OverlapPoint({2.f, y}), box);

  DestroyImmediate(parent->GetComponent<Rigidbody2D>());
  // No frame has run since the body was destroyed, so the collider must let go of it at once and
  // not keep a dangling pointer.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  Frames(5);
  EXPECT_FLOAT_EQ(arm->transform()->position().y, y);  // static now
  EXPECT_EQ(Physics2D::OverlapPoint({2.f, y}), box);
}

TEST_F(BodyTest, ClonesOfABodyFallOnTheirOwn) {
  GameObject* ball = Ball({0.f, 3.f});
  ball->GetComponent<Rigidbody2D>()->setGravityScale(0.5f);
  ball->GetComponent<Collider2D>()->setIsTrigger(true);
  // The clone is taken after both settings are changed, so it has to carry them over. At full
  // gravity it would fall about twice as far as the original, and the heights would differ.
  GameObject* clone = Instantiate(*ball);
  ASSERT_NE(clone, nullptr);
  clone->transform()->setPosition({5.f, 3.f, 0.f});
  Frames(25);
  EXPECT_NEAR(clone->transform()->position().y, ball->transform()->position().y, 1e-4f);
  EXPECT_LT(clone->transform()->position().y, 2.5f);
  EXPECT_NEAR(clone->transform()->position().x, 5.f, 1e-4f);
  EXPECT_FLOAT_EQ(clone->GetComponent<Rigidbody2D>()->gravityScale(), 0.5f);
  EXPECT_TRUE(clone->GetComponent<Collider2D>()->isTrigger());
}

TEST_F(BodyTest, SceneLoadDropsTheOldWorldAndKeptObjectsMoveToTheirNewScene) {
  GameObject* kept = Make("Kept", {0.f, 0.f});
  Box(kept, {1.f, 1.f});
  // Marked before the load, or the object would be destroyed with the old scene as the floor is.
  DontDestroyOnLoad(kept);
  Floor();
  Frames(1);
  ASSERT_EQ(SceneManager::LoadSceneFromText("Next", R"({"objects": [
      {"id": 1, "name": "Crate", "transform": {"position": [5, 0, 0]},
       "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "Rigidbody2D", "bodyType": "Static"}]}]})",
                                            "Next.scene.json"),
            "");
  Frames(1);
  EXPECT_EQ(Physics2D::worldCount(), 1);  // the kept object shares the world of "Next"
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), kept->GetComponent<Collider2D>());
  // The point y = -0.9 lies inside the old floor (-1 to 0) but below the kept box (-0.5 to 0.5),
  // so only a leftover floor could answer.
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, -0.5f - 0.4f}), nullptr);  // the floor is gone
  // The crate is 2 wide around x = 5 and spans 4 to 6, so this point is inside it.
  ASSERT_NE(Physics2D::OverlapPoint({5.5f, 0.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f})->gameObject()->name(), "Crate");
}

// The paths count from 0: "/0/1" is the second name of the first pair.
TEST_F(BodyTest, BadPhysicsSettingsAreAContentErrorNamingFileAndPath) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {R"({"physics": {"gravity": [0]}})", "ProjectSettings.json: /physics/gravity"},
      {R"({"physics": {"ignoreLayerCollisions": [["Default", "Nope"]]}})",
       "ProjectSettings.json: /physics/ignoreLayerCollisions/0/1: unknown layer 'Nope'"},
      {R"({"physics": {"ignoreLayerCollisions": [["Default"]]}})", "/physics/ignoreLayerCollisions/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both resets come before the new settings are loaded, so neither the error nor the gravity of
    // one row can carry over to the next.
    Engine::Reset();
    Physics2D::Reset();
    ProjectSettings::LoadFromText(c.text, "ProjectSettings.json");
    LogCapture log;
    Box(Make("Any", {0.f, 0.f}), {1.f, 1.f});
    EXPECT_THAT(Engine::contentError(), HasSubstr(c.where));
    EXPECT_EQ(Physics2D::gravity(), glm::vec2(0.f, -9.81f));  // defaults stay
  }
}

}  // namespace
}  // namespace engine::physics_test
