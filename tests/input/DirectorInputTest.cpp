// The director's input steps on the real content: the module on the persistent host, the
// filtered raycaster on each scene's main camera.
#include "common/GameFixture.h"
#include "engine/events/EventSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "input/ZR2DRaycaster.h"
#include "input/ZRInputModule.h"

namespace {

using Zarn::ZRDirector;

class DirectorInputTest : public gametest::GameTest {
protected:
  void TearDown() override {
    GameTest::TearDown();
    engine::UninstallUi();
    engine::Physics2D::Reset();
    engine::RenderSystem::Reset();
  }
};

int RaycastersOn(const engine::GameObject& go) {
  int n = 0;
  for (const auto& c : go.components()) n += dynamic_cast<engine::Physics2DRaycaster*>(c.get()) != nullptr;
  return n;
}

TEST_F(DirectorInputTest, HostKeepsTheModuleAndMainCamerasGetTheFilteredRaycaster) {
  Zarn::InstallEnginePackages();
  ASSERT_EQ(BootGame(), "");
  Frames(2);
  ZRDirector& director = ZRDirector::SP();
  auto* module = dynamic_cast<Zarn::ZRInputModule*>(director.ZRInputModule());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->gameObject(), director.HostObject());
  EXPECT_NE(director.HostObject()->GetComponent<engine::EventSystem>(), nullptr);

  engine::Camera* camera = director.MainCamera();
  ASSERT_NE(camera, nullptr);
  auto* raycaster = camera->GetComponent<Zarn::ZR2DRaycaster>();
  ASSERT_NE(raycaster, nullptr);
  EXPECT_EQ(raycaster->maxRayIntersections(), 32);
  EXPECT_EQ(RaycastersOn(*camera->gameObject()), 1);

  // A camera that brings its own raycaster keeps it, alone and unchanged.
  director.LoadScene("SampleLevel");
  Frames(2);
  camera = director.MainCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetComponent<Zarn::ZR2DRaycaster>(), nullptr);
  EXPECT_EQ(RaycastersOn(*camera->gameObject()), 1);
  EXPECT_EQ(camera->GetComponent<engine::Physics2DRaycaster>()->maxRayIntersections(), 0);

  // The module survives the scene change on the persistent host.
  EXPECT_EQ(director.ZRInputModule(), module);
}

}  // namespace
