/*
 * Places colliders at known spots and checks which of them point queries, rays in the plane and
 * camera rays find, and in what order. New colliders are queried here without running a frame
 * first. A later change to a transform is different: queries see it only after Frames or
 * Physics2D::SyncTransforms. The remaining cases cover limits, layer masks, and polygons that are
 * concave or have no area.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;

class QueryTest : public PhysicsTest {
protected:
  // Keeps the order of the hits, so ElementsAre on the names also checks the sorting.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (Collider2D* c : hits) out.push_back(c->gameObject()->name());
    return out;
  }
};

TEST_F(QueryTest, PointQueryHonoursTheMaximumCountNearestFirstAndTheLayerMask) {
  // Five boxes over the origin at different depths, created out of depth order.
  for (float z : {3.f, 1.f, 4.f, 0.f, 2.f}) Box(Make("z" + std::to_string(int(z)), {0.f, 0.f}, z), {1.f, 1.f});
  // At z = -1 this is the nearest of all, though it is created after the five boxes.
  GameObject* ghost = Make("ghost", {0.f, 0.f}, -1.f);
  ghost->setLayer(ProjectSettings::NameToLayer("Ghost"));
  Box(ghost, {1.f, 1.f}, true);  // triggers are found too
  Box(Make("far", {5.f, 0.f}), {1.f, 1.f});

  std::vector<Collider2D*> hits;
  // Six colliders cover the point and three are wanted. The limit must apply after sorting by
  // depth; taking the first three created would give z3, z1 and z4.
  EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}, hits, 3), 3);
  EXPECT_THAT(Names(hits), ElementsAre("ghost", "z0", "z1"));

  hits.clear();
  // A mask holds one bit for each layer, so this one leaves out the ghost and the five boxes
  // remain.
  const std::uint32_t defaultOnly = 1u << ProjectSettings::NameToLayer("Default");
  EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}, hits, 32, defaultOnly), 5);
  EXPECT_THAT(Names(hits), ElementsAre("z0", "z1", "z2", "z3", "z4"));

  hits.clear();
  EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}, hits, 0), 0);
  // x = 2 lies in the gap between the boxes that end at 0.5 and "far", which starts at 4.5.
  EXPECT_EQ(Physics2D::OverlapPointAll({2.f, 0.f}, hits), 0);
  EXPECT_TRUE(hits.empty());

  // A camera ray along +z meets the same boxes in order of distance.
  std::vector<RaycastHit2D> rays;
  // The ray starts at z = -10, so z0 is met at distance 10. The ghost would come first at 9 but
  // the mask excludes it.
  EXPECT_EQ(Physics2D::GetRayIntersectionAll({0.1f, 0.1f, -10.f}, {0.f, 0.f, 1.f}, rays, 1e6f, 2, defaultOnly), 2);
  ASSERT_EQ(rays.size(), 2u);
  EXPECT_EQ(rays[0].collider->gameObject()->name(), "z0");
  EXPECT_FLOAT_EQ(rays[0].distance, 10.f);
  EXPECT_EQ(rays[1].collider->gameObject()->name(), "z1");
}

TEST_F(QueryTest, CollidersFollowTheirTransformsWhileTimeStands) {
  // With time stopped no body moves, yet a frame must still carry transform changes over to the
  // colliders.
  Time::setTimeScale(0.f);
  GameObject* prop = Make("Prop", {0.f, 0.f});
  Box(prop, {1.f, 1.f});
  Frames(1);
  prop->transform()->setPosition({4.f, 0.f, 0.f});
  prop->transform()->setLocalScale({3.f, 1.f, 1.f});
  EXPECT_EQ(Physics2D::OverlapPoint({4.f, 0.f}), nullptr);  // not synced yet
  Frames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({5.3f, 0.f}), nullptr);  // scaled to 3 wide around x = 4
  // Nothing has changed since the last frame here. The second call must still pick up the rotation
  // made in between.
  Physics2D::SyncTransforms();
  prop->transform()->setRotation(90.f);
  Physics2D::SyncTransforms();
  // Turned by 90 degrees, the 3 by 1 box reaches 1.5 up and down but only 0.5 to each side, so y =
  // 1.3 is now inside and x = 5.3 outside.
  EXPECT_NE(Physics2D::OverlapPoint({4.f, 1.3f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5.3f, 0.f}), nullptr);
}

TEST_F(QueryTest, ConcavePolygonsAreCutAndShapesWithoutAreaTakePartInNothing) {
  // An L: the notch at (1.5, 1.5) is outside.
  auto* l = Make("L", {0.f, 0.f})->AddComponent<PolygonCollider2D>();
  l->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // Ten points on a circle: more than one convex piece takes.
  std::vector<glm::vec2> ring;
  // The step of 0.6283 is a tenth of a full turn in radians, and the ring has radius 1 around (10,
  // 0).
  for (int i = 0; i < 10; ++i) ring.push_back(glm::vec2(std::cos(i * 0.6283f), std::sin(i * 0.6283f)) + glm::vec2(10.f, 0.f));
  Make("Ring", {0.f, 0.f})->AddComponent<PolygonCollider2D>()->setPoints(ring);
  LogCapture log;
  auto* flat = Make("Flat", {0.f, 5.f})->AddComponent<PolygonCollider2D>();
  // Three points on one line enclose nothing. The log capture already exists, so it catches the
  // message.
  flat->setPoints({{0, 0}, {1, 0}, {2, 0}});
  Box(Make("Zero", {0.f, 8.f}), {0.f, 1.f});

  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), l);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), l);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({10.8f, 0.f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({10.f, 0.9f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.f, 5.f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 8.f}), nullptr);
  EXPECT_TRUE(log.Contains("'Flat' has no area"));
  EXPECT_TRUE(log.Contains("'Zero' has no area"));
}

TEST_F(QueryTest, RaycastInThePlaneFindsEveryColliderAlongTheRayOnceInOrder) {
  Box(Make("Near", {2.f, 0.f}), {1.f, 1.f});
  auto* far = Make("Far", {6.f, 0.f})->AddComponent<PolygonCollider2D>();
  // The outline has dents above and below and has to be cut into pieces. The ray at y = -0.1 runs
  // through it from x = 5 to 7 and may cross several pieces, but the collider must be listed once.
  far->setPoints({{0, -1}, {1, -1}, {1, 0}, {0.5f, 0.2f}, {0, 0}, {-0.5f, 0.5f}, {-1, 0.2f}, {-1, -1}, {-0.5f, -0.5f}});
  Box(Make("Off", {4.f, 3.f}), {1.f, 1.f});
  std::vector<RaycastHit2D> hits;
  EXPECT_EQ(Physics2D::RaycastAll({0.f, -0.1f}, {1.f, 0.f}, hits), 2);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject()->name(), "Near");
  // "Near" spans 1.5 to 2.5 on x, so the ray from x = 0 enters it at 1.5.
  EXPECT_NEAR(hits[0].distance, 1.5f, 0.02f);
  EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-3f);
  EXPECT_EQ(hits[1].collider->gameObject()->name(), "Far");
  hits.clear();
  // A length of 3 reaches "Near" but ends before "Far" begins at x = 5.
  EXPECT_EQ(Physics2D::RaycastAll({0.f, -0.1f}, {1.f, 0.f}, hits, 3.f), 1);
}

}  // namespace
}  // namespace engine::physics_test
