/*
 * Compares a new draw list with the last one kept. Keep copies the list and records one texture
 * version per command; Matches walks the new list beside that copy and stops at the first
 * difference. After Forget, Matches fails until Keep runs again.
 */
#include "engine/render/PresentedFrame.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {

bool SameKey(const SortKey& a, const SortKey& b) { return a.layer == b.layer && a.order == b.order && a.depth == b.depth; }

bool SameQuad(const QuadCommand& a, const QuadCommand& b) {
  return a.texture == b.texture && a.pos == b.pos && a.uv == b.uv && a.color == b.color && a.flags == b.flags;
}

bool SameText(const TextCommand& a, const TextCommand& b) {
  return a.request == b.request && a.color == b.color && a.origin == b.origin && a.axisX == b.axisX &&
         a.axisY == b.axisY && a.box == b.box && a.flags == b.flags;
}

// Text and untextured quads give 0, so each command has an entry and the versions stay in step
// with the commands.
std::uint32_t VersionOf(const DrawCommand& c) {
  const auto* quad = std::get_if<QuadCommand>(&c.item);
  return quad && quad->texture ? quad->texture->version() : 0;
}

}  // namespace

bool PresentedFrame::Matches(const DrawList& list) const {
  if (!m_kept || list.width() != m_list.width() || list.height() != m_list.height()) return false;
  const auto& passes = list.passes();
  const auto& kept = m_list.passes();
  if (passes.size() != kept.size()) return false;
  // Counts commands across all passes, in the order Keep stored them: after a first pass of 3
  // commands, the second starts at m_versions[3].
  std::size_t n = 0;
  for (std::size_t p = 0; p < passes.size(); ++p) {
    const DrawPass& a = passes[p];
    const DrawPass& b = kept[p];
    if (a.name != b.name || !(a.viewport == b.viewport) || a.clear != b.clear || a.offscreen != b.offscreen ||
        a.commands.size() != b.commands.size())
      return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i, ++n) {
      const DrawCommand& x = a.commands[i];
      const DrawCommand& y = b.commands[i];
      // The kinds must agree before the std::get calls below, which throw on the wrong
      // alternative.
      if (x.item.index() != y.item.index() || !SameKey(x.key, y.key) || x.clip != y.clip) return false;
      if (const auto* q = std::get_if<QuadCommand>(&x.item)) {
        if (!SameQuad(*q, std::get<QuadCommand>(y.item))) return false;
      } else if (!SameText(std::get<TextCommand>(x.item), std::get<TextCommand>(y.item))) {
        return false;
      }
      // Both lists point at the same texture by now, so asking the kept one would give the current
      // version; the stored number is what shows a change.
      if (VersionOf(x) != m_versions[n]) return false;
    }
  }
  return true;
}

void PresentedFrame::Keep(const DrawList& list) {
  m_list = list;
  m_versions.clear();
  for (const DrawPass& pass : list.passes())
    for (const DrawCommand& c : pass.commands) m_versions.push_back(VersionOf(c));
  m_kept = true;
}

void PresentedFrame::Forget() {
  m_kept = false;
  m_list = DrawList{};
  m_versions.clear();
}

}  // namespace engine
