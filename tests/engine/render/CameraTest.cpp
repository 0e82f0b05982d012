/*
 * Checks the camera's conversions between world, viewport (0 to 1) and pixel coordinates, the
 * choice of main camera, and the lookup of an object's screen position built on both. Expected
 * values follow from the screen size and the orthographic size, which is half the visible height
 * in world units.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine/core/CoreFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;
using namespace engine::test;

namespace {
::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  // The tolerance applies to each component separately, not to the distance between the points.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}
}  // namespace

class CameraTest : public CoreTest {
protected:
  // The default tag makes the camera eligible as Camera::main; pass another tag to keep it out.
  Camera* MakeCamera(glm::vec3 at, float size, const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create("Cam");
    go->setTag(tag);
    go->transform()->setLocalPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->setOrthographicSize(size);
    return cam;
  }
};

TEST_F(CameraTest, WorldScreenAndViewportMapOntoEachOther) {
  Screen::SetSize(1080, 1920);
  Camera* cam = MakeCamera({2, 1, -10}, 5);
  // 5 * 1080 / 1920 = 2.8125 units from the centre to the side edge.
  const float halfW = 5.f * 1080.f / 1920.f;
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.f / 1920.f);
  // The third component is the distance in front of the camera, 0 - (-10) = 10. ScreenToWorldPoint
  // needs it back to restore the world z.
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({2, 1, 0}), {540, 960, 10}));
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({2 + halfW, 6, 0}), {1080, 1920, 10}));
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({2 - halfW, -4, 0}), {0, 0, 10}));
  EXPECT_TRUE(Near(cam->ScreenToWorldPoint({0, 1920, 10}), {2 - halfW, 6, 0}));
  EXPECT_TRUE(Near(cam->ViewportToScreenPoint({0.25f, 0.75f, 0}), {270, 1440, 0}));

  // A rotated camera turns the view; the mapping stays invertible.
  cam->transform()->setLocalRotation(90);
  // After a quarter turn the camera's right points along world up, so a point halfW above the
  // centre lands on the right edge.
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({2, 1 + halfW, 0}), {1, 0.5f, 10}));
  const glm::vec3 p{3.5f, -2.f, 0.f};
  EXPECT_TRUE(Near(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p));

  // A camera drawing into the right half of the screen.
  cam->transform()->setLocalRotation(0);
  cam->setRect(Rect{0.5f, 0.f, 0.5f, 1.f});
  // The middle of the right half is 0.5 + 0.5 / 2 = 0.75 of the width, and 0.75 * 1080 = 810.
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({2, 1, 0}), {810, 960, 10}));
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera* other = MakeCamera({0, 0, -10}, 5, "Untagged");
  other->setDepth(1);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* main = MakeCamera({0, 0, -10}, 5);
  main->setDepth(-1);
  EXPECT_EQ(Camera::main(), main);
  // Ordered by depth, not by creation: -1 comes before 1 although that camera was made second.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, other}));
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ObjectsAreLocatedOnScreenThroughTheMainCamera) {
  Screen::SetSize(1080, 1920);
  MakeCamera({0, 0, -10}, 5);
  GameObject::Create("Door")->transform()->setLocalPosition({1, 2, 0});
  auto p = Engine::ScreenPointOfObject("Door");
  ASSERT_TRUE(p);
  // 1920 pixels show 2 * 5 = 10 units, so one unit is 192 pixels and the door is at (732, 1344).
  EXPECT_NEAR(p->x, 540 + 1 * 192, 1e-2);
  EXPECT_NEAR(p->y, 960 + 2 * 192, 1e-2);
  EXPECT_FALSE(Engine::ScreenPointOfObject("Nobody"));
}
