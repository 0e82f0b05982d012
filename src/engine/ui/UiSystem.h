#pragma once
// The UI toolkit's place in the engine: its component types, the per-frame canvas pass and
// the hand-over of canvases to the renderer.
//
//   engine::InstallUi();   // once at start-up, after RenderSystem::Install (and again after
//                          // Engine::Reset / TypeRegistry::Clear in tests)
//
// Frame: the canvas pass (Canvas::UpdateAll: scalers, placement, layout, graphic lists) runs
// at the start of FramePhase::EventSystem, so pointer hits see this frame's layout, and at
// the start of FramePhase::Render, so drawing sees what Update and LateUpdate changed.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class RectTransform;
class Transform;
class TypeRegistry;

// The UI and event-system component types (RectTransform, Canvas, Image, Button, EventSystem, ...).
void RegisterUiTypes(TypeRegistry& registry);
// Types, frame hooks and the renderer's canvas collector.
void InstallUi();
// Removes the hooks and the collector (tests).
void UninstallUi();

// The screen point of an object by name or path, UI-aware: for an object with a
// RectTransform the centre of its rectangle through its canvas's camera (overlay canvases are
// screen pixels already); for any other object its position through the main camera. The
// headless backend's script locator ("object": "OK") wants exactly this.
std::optional<glm::vec2> UiScreenPointOfObject(std::string_view nameOrPath);

// A new active object with a RectTransform under `parent` (a scene root when null).
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
