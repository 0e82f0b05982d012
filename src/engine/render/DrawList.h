#pragma once
// DrawList: everything one frame draws, in drawing order, for the backend to put on screen.
//
// The engine fills it in the Render phase (RenderSystem.h); the backend draws it and knows
// nothing of scenes. A frame is a list of passes, one per camera in depth order plus one for
// screen-overlay canvases. A pass has a viewport, an optional clear and commands that are
// already sorted: textured quads and text requests.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up, like the
// rest of the engine (Screen.h); backends with y down flip them. Texture coordinates are
// normalised with (0,0) at the texture's top-left corner, as image files store them.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/Rect.h"

namespace engine {

class Camera;
class Texture;

enum DrawFlags : std::uint32_t {
  kDrawGreyscale = 1u << 0,  // the texture's luminance instead of its colours
  kDrawAdditive = 1u << 1,   // added onto the target instead of alpha-blended
};

// Where a command came from in the sorting: sorting layer position, order in the layer, and
// distance from the camera (farther draws first).
struct SortKey {
  int layer = 0;
  int order = 0;
  float depth = 0.f;
};

struct QuadCommand {
  std::shared_ptr<const Texture> texture;  // null: a solid quad of `color`
  // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left of the picture.
  std::array<glm::vec2, 4> pos{};
  // Texture coordinates of the same corners.
  std::array<glm::vec2, 4> uv{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
  glm::vec4 color{1.f};  // multiplies the texture, straight (not premultiplied) alpha
  std::uint32_t flags = 0;
};

// Where text sits in its box. Upper/Middle/Lower is vertical, Left/Center/Right horizontal.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// What the backend needs to rasterise a text; equal requests share one rasterised texture.
struct TextRequest {
  std::string text;             // UTF-8; '\n' breaks lines
  int pixelSize = 32;           // rasterised size in pixels
  std::string language = "en";  // game language code: picks the font face ("zh-cn", "jp", ...)
  int wrapWidth = 0;            // rasterised pixels; 0: lines only break at '\n'
  TextAlignment alignment = TextAlignment::MiddleCenter;

  friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

struct TextCommand {
  TextRequest request;
  glm::vec4 color{1.f};
  // Text space: rasterised pixels, y up. A point (x, y) of it lands on the screen at
  // origin + axisX * x + axisY * y (this carries the object's position, rotation and scale).
  glm::vec2 origin{0.f};
  glm::vec2 axisX{1.f, 0.f};
  glm::vec2 axisY{0.f, 1.f};
  // The box in text space the text is aligned in; a box of zero size is an anchor point.
  Rect box{};
  std::uint32_t flags = 0;
};

struct DrawCommand {
  std::variant<QuadCommand, TextCommand> item;
  SortKey key;
  std::optional<Rect> clip;  // screen pixels; nothing outside is drawn
};

struct DrawPass {
  std::string name;                // the camera's object name, "Overlay" for overlay canvases
  Rect viewport;                   // screen pixels
  std::optional<glm::vec4> clear;  // colour the viewport is cleared to first
  // Draw into an image of the viewport's size first and copy it to the screen after: set by
  // effects that work on the camera's finished image.
  bool offscreen = false;
  std::vector<DrawCommand> commands;
};

class DrawList {
public:
  // Empties the list for a frame on a screen of the given size.
  void Reset(int screenWidth, int screenHeight);
  int width() const { return m_width; }
  int height() const { return m_height; }

  DrawPass& BeginPass(std::string name, Rect viewport, std::optional<glm::vec4> clear = std::nullopt);
  // The pass commands go to; a frame without one gets a full-screen pass on first use.
  DrawPass& currentPass();

  void Add(DrawCommand command);
  void AddQuad(QuadCommand quad, SortKey key = {}, std::optional<Rect> clip = std::nullopt);
  void AddText(TextCommand text, SortKey key = {}, std::optional<Rect> clip = std::nullopt);
  // A solid or textured axis-aligned rectangle in screen pixels (uv covers the whole texture).
  void AddRect(Rect screen, glm::vec4 color, std::shared_ptr<const Texture> texture = nullptr, SortKey key = {});

  // The current pass's image, as post effects see it: its rectangle and size in pixels.
  Rect imageRect() { return currentPass().viewport; }
  int imageWidth() { return int(currentPass().viewport.width + 0.5f); }
  int imageHeight() { return int(currentPass().viewport.height + 0.5f); }
  // Asks for the current pass to be drawn into an image of its own before it reaches the screen.
  void RequestImageTarget() { currentPass().offscreen = true; }

  const std::vector<DrawPass>& passes() const { return m_passes; }
  std::size_t commandCount() const;

private:
  int m_width = 0;
  int m_height = 0;
  std::vector<DrawPass> m_passes;
};

}  // namespace engine
