#pragma once
// RenderSystem: builds the frame's draw list from the cameras, renderers, canvases and post
// effects, in the Render phase of the frame.
//
// For each enabled camera, in ascending depth:
//   1. a pass over the camera's pixel rect, cleared to its background colour when its clear
//      flags say SolidColor;
//   2. the renderers it sees (culling mask, view rect, clip planes), sorted by sorting layer,
//      order in the layer, then distance (farther first), ties in enabling order;
//   3. the canvases drawn through this camera, sorted by sorting layer and order;
//   4. OnRenderImage of every live component on the camera's object: post effects drawing onto
//      the camera's image (Shader.h, ImageEffects.h).
// Then the screen-overlay canvases, in one pass of their own over the whole screen.
//
// Canvases belong to the UI toolkit; it hands them over through SetCanvasCollector.
//
// Install() is what a program calls once: it registers the loaders of Texture (.png), Sprite
// (.png) and SpriteAtlas (.atlas.json), the renderer types, the Render-phase hook and the draw
// list source. Call it after Engine::Reset / Resources::Reset again (tests do).
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Renderer;
class TypeRegistry;

// One canvas's share of a frame: where it sorts and how it draws itself.
struct CanvasDraw {
  int sortingLayer = 0;  // ProjectSettings sorting layer position
  int sortingOrder = 0;
  std::function<void(DrawList&)> emit;
};
// Appends the canvases drawn through `camera` (null: screen-overlay canvases).
using CanvasCollector = std::function<void(const Camera* camera, std::vector<CanvasDraw>& out)>;

class RenderSystem {
public:
  static void Install();
  static void RegisterLoaders();
  static void RegisterTypes(TypeRegistry& registry);

  static void SetCanvasCollector(CanvasCollector collector);

  // Fills `list` for the current scene state and screen (what the Render hook does).
  static void BuildFrame(DrawList& list);
  // The list the last Render phase built.
  static const DrawList& lastFrame();

  // World -> screen pixels for a camera: x, y in pixels, z the distance along its view.
  static glm::mat4 WorldToScreenMatrix(const Camera& camera);
  // Whether `camera` draws `renderer` (layer, bounds, clip planes).
  static bool IsVisible(const Camera& camera, const Renderer& renderer, const glm::mat4& worldToScreen);
  // The renderer's sort key for a camera.
  static SortKey SortKeyOf(const Renderer& renderer, const glm::mat4& worldToScreen);

  // Drops the hook, the collector and the last frame; tests.
  static void Reset();
};

}  // namespace engine
