#pragma once
// Process-wide state the engine layer keeps between tests: frame and package hooks, the type
// registry, loaded resources, settings and the platform's state. Fixtures that boot engine
// code call ResetEngineState in SetUp and TearDown, so no test sees another's registries.
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"

namespace testsupport {

inline void ResetEngineState() {
  engine::AnimationSystem::RemoveFrameHook();
  engine::UninstallUi();
  engine::Engine::Reset();
  engine::Physics2D::Reset();
  engine::RenderSystem::Reset();
  engine::Shaders::Reset();
  engine::TypeRegistry::Instance().Clear();
  engine::Resources::Reset();
  engine::ProjectSettings::Reset();
  engine::Time::Reset();
  engine::Screen::Reset();
  engine::Application::Reset();
  engine::Input::Reset();
}

}  // namespace testsupport
