/*
 * Turns a sprite into screen-space quads for the draw list and works out its world bounds. Emit
 * cuts the unit square into one, two or four pieces with SplitWrapped, then maps a piece's quad
 * fractions through the transform and its texture fractions into the sprite's own rect. Both take
 * the sprite from sprite(), which may load it on first use.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Pieces along one axis: (quad from, quad to, texture from, texture to).
int SplitAxis(float offset, glm::vec4 out[2]) {
  // Subtracting the floor keeps f positive for negative offsets: -0.75 gives 0.25. The quad's 0 to
  // 0.75 then shows texture 0.25 to 1, and its 0.75 to 1 shows texture 0 to 0.25.
  const float f = offset - std::floor(offset);
  // Rounding can bring f to exactly 1 for a tiny negative offset; without this test that would
  // yield a piece of no width.
  if (f <= 0.f || f >= 1.f) {
    out[0] = {0.f, 1.f, 0.f, 1.f};
    return 1;
  }
  out[0] = {0.f, 1.f - f, f, 1.f};
  out[1] = {1.f - f, 1.f, 0.f, f};
  return 2;
}

}  // namespace

std::vector<WrapPiece> SplitWrapped(glm::vec2 offset) {
  glm::vec4 xs[2], ys[2];
  const int nx = SplitAxis(offset.x, xs);
  const int ny = SplitAxis(offset.y, ys);
  std::vector<WrapPiece> pieces;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      pieces.push_back(WrapPiece{{xs[i].x, ys[j].x}, {xs[i].y, ys[j].y}, {xs[i].z, ys[j].z}, {xs[i].w, ys[j].w}});
  return pieces;
}

std::shared_ptr<Sprite> SpriteRenderer::sprite() const { return m_spriteOverride ? m_spriteOverride : m_sprite.get(); }

bool SpriteRenderer::GetWorldBounds(glm::vec2& min, glm::vec2& max) const {
  const auto s = sprite();
  // Without a sprite, min and max are left untouched.
  if (!s) return false;
  const glm::mat4 m = transform()->localToWorldMatrix();
  const glm::vec2 lo = s->localMin(), hi = s->localMax();
  // All four corners are transformed, since under rotation any of them can be an extreme.
  const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  min = glm::vec2(INFINITY);
  max = glm::vec2(-INFINITY);
  for (const glm::vec2& c : corners) {
    const glm::vec2 w(m * glm::vec4(c, 0.f, 1.f));
    min = glm::min(min, w);
    max = glm::max(max, w);
  }
  return true;
}

void SpriteRenderer::Emit(RenderContext& ctx) const {
  const auto s = sprite();
  if (!s || !s->texture()) return;
  const Material& mat = sharedMaterial();
  const glm::mat4 toScreen = ctx.worldToScreen * transform()->localToWorldMatrix();
  const glm::vec2 lo = s->localMin(), size = s->worldSize();
  const glm::vec2 uv0 = s->uvMin(), uv1 = s->uvMax();

  std::uint32_t flags = 0;
  if (mat.greyscale()) flags |= kDrawGreyscale;
  if (mat.additive()) flags |= kDrawAdditive;

  const auto corner = [&](glm::vec2 frac) {
    return glm::vec2(toScreen * glm::vec4(lo + frac * size, 0.f, 1.f));
  };
  // Texture fraction (from the sprite's bottom-left) to normalised texture coordinates.
  const auto uvAt = [&](glm::vec2 frac) {
    // Flipping mirrors the picture and leaves the quad in place, even with an off-centre pivot.
    if (m_flipX) frac.x = 1.f - frac.x;
    if (m_flipY) frac.y = 1.f - frac.y;
    // Fractions run upwards but texture rows run down, so frac.y 0 maps to uv1.y, the rect's
    // bottom edge.
    return glm::vec2(uv0.x + frac.x * (uv1.x - uv0.x), uv1.y - frac.y * (uv1.y - uv0.y));
  };

  for (const WrapPiece& p : SplitWrapped(mat.mainTextureOffset())) {
    QuadCommand q;
    q.texture = s->texture();
    q.pos = {corner(p.quadMin), corner({p.quadMax.x, p.quadMin.y}), corner(p.quadMax), corner({p.quadMin.x, p.quadMax.y})};
    q.uv = {uvAt(p.texMin), uvAt({p.texMax.x, p.texMin.y}), uvAt(p.texMax), uvAt({p.texMin.x, p.texMax.y})};
    q.color = m_color;
    q.flags = flags;
    ctx.list.AddQuad(std::move(q), ctx.key);
  }
}

void SpriteRenderer::Describe(FieldVisitor& v) {
  Renderer::Describe(v);
  v.Field("sprite", m_sprite);
  v.Field("color", m_color);
  v.Field("flipX", m_flipX);
  v.Field("flipY", m_flipY);
}

}  // namespace engine
