/*
 * Keeps one process-wide list of enabled renderers and the rules that order them. OnEnable appends
 * to the list, and OnDisable and the destructor take out, so no pointer to a destroyed renderer
 * stays in it. Layer names are resolved to positions at each request, so a changed name takes
 * effect at the next sort.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <set>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<Renderer*>& LiveRenderers() {
  static std::vector<Renderer*> live;
  return live;
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() { std::erase(LiveRenderers(), this); }

int Renderer::sortingLayerID() const {
  const int index = ProjectSettings::SortingLayerIndex(m_sortingLayerName);
  if (index >= 0) return index;
  // insert reports true only for a new name, so calls made every frame do not repeat the warning.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(m_sortingLayerName).second)
    LogWarning("Renderer: unknown sorting layer \"" + m_sortingLayerName + "\", drawn in the first layer");
  return 0;
}

const std::shared_ptr<Material>& Renderer::materialInstance() {
  if (!m_ownMaterial) {
    m_material = std::make_shared<Material>(sharedMaterial());
    m_ownMaterial = true;
  }
  return m_material;
}

void Renderer::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("sortingLayerName", m_sortingLayerName);
  v.Field("sortingOrder", m_sortingOrder);
  v.Field("greyscale", m_greyscale);
}

void Renderer::OnEnable() {
  // material() copies on first use, so the default material that other renderers share is not
  // turned grey.
  if (m_greyscale && !sharedMaterial().greyscale()) material().setGreyscale(true);
  // Erasing first prevents a double entry and moves a renderer enabled again to the end.
  std::erase(LiveRenderers(), this);
  LiveRenderers().push_back(this);
}

void Renderer::OnDisable() { std::erase(LiveRenderers(), this); }

const std::vector<Renderer*>& Renderer::Live() { return LiveRenderers(); }

int CompareForDrawing(const SortKey& a, const SortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer ? -1 : 1;
  if (a.order != b.order) return a.order < b.order ? -1 : 1;
  // Depth 10 against 3 gives -1, so the nearer one is drawn later and covers the farther.
  if (a.depth != b.depth) return a.depth > b.depth ? -1 : 1;  // farther first
  return 0;
}

int CompareByLayerOrderZ(const Renderer& a, const Renderer& b) {
  const int la = a.sortingLayerID(), lb = b.sortingLayerID();
  if (la != lb) return la < lb ? -1 : 1;
  if (a.sortingOrder() != b.sortingOrder()) return a.sortingOrder() < b.sortingOrder() ? -1 : 1;
  const float za = a.transform()->position().z, zb = b.transform()->position().z;
  if (za != zb) return za < zb ? -1 : 1;
  return 0;
}

}  // namespace engine
