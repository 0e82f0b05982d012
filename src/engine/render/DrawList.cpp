/*
 * Collects a frame's draw commands into passes, each command going to the pass begun last. Reset
 * comes first in a frame, since the fallback pass takes its size from it. Commands stay in the
 * order they arrive: the sort key is stored with them but not acted on here.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

namespace engine {

void DrawList::Reset(int screenWidth, int screenHeight) {
  m_width = screenWidth;
  m_height = screenHeight;
  m_passes.clear();
}

// The returned reference holds only until the next BeginPass or Reset, as the passes live in a
// vector that may reallocate.
DrawPass& DrawList::BeginPass(std::string name, Rect viewport, std::optional<glm::vec4> clear) {
  DrawPass& pass = m_passes.emplace_back();
  pass.name = std::move(name);
  pass.viewport = viewport;
  pass.clear = clear;
  return pass;
}

DrawPass& DrawList::currentPass() {
  if (m_passes.empty()) BeginPass("Screen", Rect{0.f, 0.f, float(m_width), float(m_height)});
  return m_passes.back();
}

void DrawList::Add(DrawCommand command) { currentPass().commands.push_back(std::move(command)); }

void DrawList::AddQuad(QuadCommand quad, SortKey key, std::optional<Rect> clip) {
  currentPass().commands.push_back(DrawCommand{std::move(quad), key, clip});
}

void DrawList::AddText(TextCommand text, SortKey key, std::optional<Rect> clip) {
  currentPass().commands.push_back(DrawCommand{std::move(text), key, clip});
}

void DrawList::AddRect(Rect r, glm::vec4 color, std::shared_ptr<const Texture> texture, SortKey key) {
  QuadCommand q;
  q.texture = std::move(texture);
  // Same corner order as QuadCommand's default uv, which keeps the texture upright.
  q.pos = {glm::vec2(r.xMin(), r.yMin()), glm::vec2(r.xMax(), r.yMin()), glm::vec2(r.xMax(), r.yMax()),
           glm::vec2(r.xMin(), r.yMax())};
  q.color = color;
  AddQuad(std::move(q), key);
}

std::size_t DrawList::commandCount() const {
  std::size_t n = 0;
  for (const DrawPass& p : m_passes) n += p.commands.size();
  return n;
}

}  // namespace engine
