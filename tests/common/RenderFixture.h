#pragma once
// Fixture for the renderer: every engine singleton reset around each test, the built content
// root (generated art included), three sorting layers, the renderer and the effects installed,
// and a headless backend driving whole frames.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "common/ProcessReset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/levelscripts/effects/ZREffects.h"

namespace engine::test {

inline std::string RenderData(const std::string& file) {
  return (std::filesystem::path(QUILLON_TEST_DATA) / "render" / file).string();
}

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEverything();
    Resources::SetContentRoot(QUILLON_CONTENT_DIR);
    ProjectSettings::LoadFromText(R"({"sortingLayers": ["Background", "Default", "Foreground"],
                                      "physics": {"layers": ["Default", "TransparentFX", "UI"]}})",
                                  "ProjectSettings.json");
    RegisterEngineTypes(TypeRegistry::Instance());
    RenderSystem::Install();
    RegisterAudioTypes(TypeRegistry::Instance());  // the sample scene plays its music
    Zarn::RegisterEffectTypes(TypeRegistry::Instance());
    m_backend = std::make_unique<HeadlessBackend>();
    BeginPlatformRun(*m_backend);
  }
  void TearDown() override {
    m_backend.reset();
    ResetEverything();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(*m_backend);
  }

  // A camera at (x, y, -10) showing 100 screen pixels per world unit on the 1080x1920 screen.
  Camera* MakeCamera(glm::vec2 at = {0, 0}, const char* name = "Main Camera") {
    GameObject* go = GameObject::Create(name);
    go->setTag("MainCamera");
    go->transform()->setLocalPosition({at.x, at.y, -10.f});
    auto* cam = go->AddComponent<Camera>();
    cam->setOrthographicSize(9.6f);
    cam->setBackgroundColor({0.f, 0.f, 0.f, 1.f});
    return cam;
  }

  SpriteRenderer* MakeSprite(const std::string& name, glm::vec3 at, const std::string& sprite = "Sample/red_square") {
    GameObject* go = GameObject::Create(name);
    go->transform()->setLocalPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSpritePath(sprite);
    return r;
  }

  static void ResetEverything() {
    testsupport::ResetProcessState();
  }

  std::unique_ptr<HeadlessBackend> m_backend;
};

}  // namespace engine::test
