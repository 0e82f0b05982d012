#pragma once
// Fixture of the widget tests. Two ways to start:
//   BootGame()  the real game (director, scheduler, UI canvas, input module) on the built
//               content, headless; widgets are then built in code on a canvas of their own.
//   BootBare()  the engine, the UI toolkit and the animators only, on tests/testdata/widgets, for
//               the pieces that need no frame (safe area, animator control).
// Every singleton is reset around each test; a headless phone (1080 x 1920, touch) runs whole
// frames and plays scripted input.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "common/TestFolder.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "data/tables/BagItemVoCfgMgr.h"
#include "data/tables/ChannelInfoVoCfgMgr.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/events/EventSystem.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZRDirector.h"
#include "frame/ZRLaunchApp.h"
#include "game/config/QNConfig.h"
#include "launch/InstallGame.h"
#include "ui/widgets/RegisterWidgetTypes.h"
#include "ui/widgets/ZRNativeDialogPlugin.h"

namespace widgetstest {

inline constexpr const char* kCameraOnlyScene = R"({"objects": [
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographic": true}]}]})";

class WidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEverything();
    m_dataDir = testsupport::FreshDataFolder("widgets");
  }

  void TearDown() override {
    if (m_backend) engine::EndPlatformRun(*m_backend);
    m_backend.reset();
    ResetEverything();
    std::filesystem::remove_all(m_dataDir);
  }

  // The game on the built content, starting with `scene`; without one, on a scene holding
  // only a main camera, so that nothing else reacts to the test's touches.
  void BootGame(const std::string& scene = {}) {
    Zarn::InstallGame();
    StartBackend();
    engine::BootOptions options;
    options.contentRoot = QUILLON_CONTENT_DIR;
    options.firstScene = scene.empty() ? "Welcome" : scene;
    ASSERT_EQ(engine::Engine::Boot(options), "");
    if (scene.empty()) {
      ASSERT_EQ(engine::SceneManager::LoadSceneFromText("WidgetTest", kCameraOnlyScene, "WidgetTest.scene.json"), "");
    }
    // The widgets need someone to route pointer events; the game's own module when it runs.
    if (!engine::EventSystem::current()) {
      engine::GameObject::Create("EventSystem")->AddComponent<engine::StandaloneInputModule>();
    }
  }

  void BootBare() {
    std::string root = QUILLON_TEST_DATA;
    root.append("/widgets/content");  // appended: GCC 12 misreports the concatenation
    engine::Resources::SetContentRoot(root);
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    engine::RenderSystem::Install();
    engine::AnimationSystem::Install();
    engine::InstallUi();
    Zarn::RegisterWidgetTypes(engine::TypeRegistry::Instance());
    StartBackend();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(*m_backend);
  }

  // Installs a script of input events (InputScript JSON) and runs `frames` frames.
  void Play(const std::string& json, int frames) {
    std::string error;
    auto script = engine::InputScript::Parse(json, "test.json", error);
    ASSERT_TRUE(script) << error;
    // Objects made since the last frame get their place first, so the script finds them.
    engine::Canvas::UpdateAll();
    m_backend->SetScript(*script);
    Frames(frames);
    EXPECT_TRUE(m_backend->ScriptFailures().empty()) << m_backend->ScriptFailures().front();
  }

  engine::HeadlessBackend& backend() { return *m_backend; }

  // An overlay canvas over the whole screen, with a raycaster.
  static engine::Canvas* MakeCanvas(const std::string& name = "WidgetCanvas") {
    engine::GameObject* go = engine::CreateUIObject(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->setSortingOrder(100);
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
  }

  // An image of 200 x 200 at the canvas centre plus `offset`, to carry a widget.
  static engine::GameObject* MakeImage(const std::string& name, engine::Canvas* canvas, glm::vec2 offset = {0, 0}) {
    engine::GameObject* go = engine::CreateUIObject(name, canvas->transform());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->setSizeDelta({200.f, 200.f});
    rt->setAnchoredPosition(offset);
    go->AddComponent<engine::Image>();
    return go;
  }

private:
  void StartBackend() {
    m_backend = std::make_unique<engine::HeadlessBackend>();
    m_backend->SetObjectLocator(&engine::UiScreenPointOfObject);
    engine::BeginPlatformRun(*m_backend);
  }

  static void ResetEverything() {
    testsupport::ResetProcessState();
  }

  std::filesystem::path m_dataDir;
  std::unique_ptr<engine::HeadlessBackend> m_backend;
};

}  // namespace widgetstest
