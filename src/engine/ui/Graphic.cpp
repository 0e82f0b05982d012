/*
 * Turns a rectangle into textured screen-space quads and answers pointer tests. Emit drives the
 * drawing: it fills the shared scratch buffer through OnPopulateMesh, lets mesh modifiers edit it,
 * settles flags and texture, then maps each group of four vertices through world space to the
 * screen and appends it to the draw list. Raycast does not touch that buffer and only consults
 * filters.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return transform()->as<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("color", m_color);
  v.Field("raycastTarget", m_raycastTarget);
}

// Modifiers chain in component order, each receiving the previous result. The first may receive
// null, since m_material can be unset.
std::shared_ptr<Material> Graphic::materialForRendering() {
  std::shared_ptr<Material> m = m_material;
  for (const auto& c : gameObject()->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* mod = c->as<IMaterialModifier>()) m = mod->GetModifiedMaterial(m);
  }
  return m;
}

// Leaves the rectangle test to the caller. This walks from the object up to the root and stops at
// the first live filter that refuses.
bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) {
  if (!isActiveAndEnabled()) return false;
  for (GameObject* g = gameObject(); g; g = g->parentObject()) {
    for (const auto& c : g->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* f = c->as<ICanvasRaycastFilter>())
        if (!f->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
  }
  return true;
}

void Graphic::AddQuad(std::vector<UIVertex>& out, Rect r, glm::vec2 uvMin, glm::vec2 uvMax) const {
  // Local y grows upwards while v grows downwards, so the bottom edge takes uvMax.y.
  out.push_back({{r.xMin(), r.yMin()}, {uvMin.x, uvMax.y}, m_color});
  out.push_back({{r.xMax(), r.yMin()}, {uvMax.x, uvMax.y}, m_color});
  out.push_back({{r.xMax(), r.yMax()}, {uvMax.x, uvMin.y}, m_color});
  out.push_back({{r.xMin(), r.yMax()}, {uvMin.x, uvMin.y}, m_color});
}

void Graphic::OnPopulateMesh(std::vector<UIVertex>& vertices) {
  if (RectTransform* rt = rectTransform()) AddQuad(vertices, rt->rect(), {0.f, 0.f}, {1.f, 1.f});
}

std::uint32_t Graphic::DrawFlagsOf(const Material* m) const {
  std::uint32_t flags = 0;
  if (m && m->greyscale()) flags |= kDrawGreyscale;
  if (m && m->additive()) flags |= kDrawAdditive;
  return flags;
}

void Graphic::Emit(GraphicDrawContext& ctx) {
  m_scratch.clear();
  OnPopulateMesh(m_scratch);
  for (const auto& c : gameObject()->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* mod = c->as<IMeshModifier>()) mod->ModifyMesh(m_scratch);
  }
  if (m_scratch.size() < 4) return;
  const std::shared_ptr<Material> mat = materialForRendering();
  const std::uint32_t flags = DrawFlagsOf(mat.get());
  std::shared_ptr<const Texture> tex = mainTexture();
  const glm::mat4 toWorld = transform()->localToWorldMatrix();
  // Trailing vertices that do not fill a group of four are dropped: 10 vertices give quads at 0
  // and 4 only.
  for (std::size_t q = 0; q + 3 < m_scratch.size(); q += 4) {
    QuadCommand quad;
    quad.texture = tex;
    quad.flags = flags;
    // The first vertex's colour stands for the whole quad, and a tint with alpha 0 is enough to
    // skip it.
    quad.color = m_scratch[q].color * m_tint;
    if (quad.color.a <= 0.f) continue;
    for (int i = 0; i < 4; ++i) {
      const UIVertex& v = m_scratch[q + i];
      const glm::vec3 world = MapPoint(toWorld, glm::vec3(v.position, 0.f));
      quad.pos[i] = RectTransformUtility::WorldToScreenPoint(ctx.camera, world);
      quad.uv[i] = v.uv;
    }
    ctx.list.AddQuad(std::move(quad), ctx.key, ctx.clip);
  }
}

}  // namespace engine
