/*
 * Turns a text component into one text command for the draw list and estimates its world bounds.
 * Emit picks a raster size from the on-screen scale, then passes axes that map raster pixels back
 * to the intended size, so rounding the raster size does not change how large the text appears.
 * Empty text or a font size of zero or less gives neither bounds nor a command.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

const EnumEntry kTextAlignmentNames[9] = {
    {"UpperLeft", int(TextAlignment::UpperLeft)},
    {"UpperCenter", int(TextAlignment::UpperCenter)},
    {"UpperRight", int(TextAlignment::UpperRight)},
    {"MiddleLeft", int(TextAlignment::MiddleLeft)},
    {"MiddleCenter", int(TextAlignment::MiddleCenter)},
    {"MiddleRight", int(TextAlignment::MiddleRight)},
    {"LowerLeft", int(TextAlignment::LowerLeft)},
    {"LowerCenter", int(TextAlignment::LowerCenter)},
    {"LowerRight", int(TextAlignment::LowerRight)},
};

std::string LanguageCodeOf(SystemLanguage language) {
  switch (language) {
    // Chinese without a stated script is treated as simplified.
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return "zh-cn";
    case SystemLanguage::ChineseTraditional: return "zh-hk";
    case SystemLanguage::Japanese: return "jp";
    case SystemLanguage::Korean: return "ko";
    default: return "en";
  }
}

bool TextMesh::GetWorldBounds(glm::vec2& min, glm::vec2& max) const {
  if (m_text.empty() || m_fontSize <= 0) return false;
  // A square per byte over-estimates every script; wrapping caps the width.
  const float unit = float(m_fontSize) * m_characterSize / 100.f;
  // The full estimated width serves as the half width, because the alignment may put the text
  // wholly to one side of the origin.
  float halfW = unit * float(m_text.size());
  if (m_wrapWidth > 0.f) halfW = std::min(halfW, m_wrapWidth * m_characterSize / 100.f);
  float lines = 1.f;
  for (char c : m_text) lines += c == '\n' ? 1.f : 0.f;
  // Wrapping adds lines that cannot be counted here, so the height is taken four times over.
  const float halfH = unit * 1.5f * lines * (m_wrapWidth > 0.f ? 4.f : 1.f);
  const glm::mat4 m = transform()->localToWorldMatrix();
  const glm::vec2 centre(m * glm::vec4(0.f, 0.f, 0.f, 1.f));
  const float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
  // The sum of both extents is at least their diagonal, so the box holds at any rotation. For 3
  // bytes at size 32, characterSize 1 and scale 1: 0.96 + 0.48 = 1.44.
  const float r = (halfW + halfH) * scale;
  min = centre - glm::vec2(r);
  max = centre + glm::vec2(r);
  return true;
}

void TextMesh::Emit(RenderContext& ctx) const {
  if (m_text.empty() || m_fontSize <= 0) return;
  const glm::mat4 toScreen = ctx.worldToScreen * transform()->localToWorldMatrix();
  // One reference pixel of text in world units, then on the screen.
  const float unit = m_characterSize / 100.f;
  const glm::vec2 origin(toScreen * glm::vec4(0.f, 0.f, 0.f, 1.f));
  // With w at 0 the translation drops out and just the direction and length of the axis remain.
  const glm::vec2 ax(toScreen * glm::vec4(unit, 0.f, 0.f, 0.f));
  const glm::vec2 ay(toScreen * glm::vec4(0.f, unit, 0.f, 0.f));
  // Rasterise at the size the text shows on the screen, so it stays sharp at any scale.
  const float scale = glm::length(ax);
  // Written as a negation so that NaN is rejected along with zero; a zero scale has no usable
  // raster size.
  if (!(scale > 0.f)) return;
  const int pixelSize = std::max(1, int(std::lround(float(m_fontSize) * scale)));
  // Size 48 at scale 0.51 rounds to 24 raster pixels, so perRaster is 2 and axisX is 1.02 screen
  // pixels long, which makes up for the rounding.
  const float perRaster = float(m_fontSize) / float(pixelSize);  // reference px per raster px

  TextCommand t;
  t.request.text = m_text;
  t.request.pixelSize = pixelSize;
  t.request.language = m_language.empty() ? LanguageCodeOf(Application::systemLanguage()) : m_language;
  // Zero means no wrapping in the request, so a tiny positive width is held at 1 or more.
  t.request.wrapWidth = m_wrapWidth > 0.f ? std::max(1, int(std::lround(m_wrapWidth / perRaster))) : 0;
  t.request.alignment = m_alignment;
  t.color = m_color;
  t.origin = origin;
  t.axisX = ax * perRaster;
  t.axisY = ay * perRaster;
  t.box = Rect{};
  if (sharedMaterial().greyscale()) t.flags |= kDrawGreyscale;
  ctx.list.AddText(std::move(t), ctx.key);
}

void TextMesh::Describe(FieldVisitor& v) {
  Renderer::Describe(v);
  v.Field("text", m_text);
  v.Field("fontSize", m_fontSize);
  v.Field("characterSize", m_characterSize);
  v.Field("color", m_color);
  v.Enum("alignment", m_alignment, kTextAlignmentNames);
  v.Field("language", m_language);
  v.Field("wrapWidth", m_wrapWidth);
}

}  // namespace engine
