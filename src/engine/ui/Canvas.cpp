/*
 * Keeps a list of enabled canvases and, for each root among them, turns an object tree into a flat
 * draw list. An update runs in a fixed order: scale, placement, layout, collection, clips, because
 * each step reads what the one before it wrote. Collection is skipped while the hierarchy version
 * matches the stored one, but clips are recomputed every time. Drawing then walks the kept list,
 * so an update has to come first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

const EnumEntry kRenderModeNames[3] = {
    {"ScreenSpaceOverlay", int(RenderMode::ScreenSpaceOverlay)},
    {"ScreenSpaceCamera", int(RenderMode::ScreenSpaceCamera)},
    {"WorldSpace", int(RenderMode::WorldSpace)},
};

namespace {
// Non-owning pointers in enabling order: OnEnable appends and OnDisable removes. That order also
// decides renderOrder and the update sequence.
std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> list;
  return list;
}

// No value means unclipped, which differs from an empty rectangle. Disjoint inputs give zero size
// rather than a negative one: x ranges 0..100 and 150..200 give x0 = 150, x1 = 100 and so width 0,
// which Emit skips.
std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
  if (!a) return b;
  const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

void Canvas::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Enum("renderMode", m_renderMode, kRenderModeNames);
  v.Field("worldCamera", m_worldCamera);
  v.Field("planeDistance", m_planeDistance);
  v.Field("sortingLayerName", m_sortingLayerName);
  v.Field("sortingOrder", m_sortingOrder);
  v.Field("overrideSorting", m_overrideSorting);
  v.Field("referencePixelsPerUnit", m_referencePixelsPerUnit, FieldBounds::Positive());
}

void Canvas::OnEnable() {
  // Erasing first keeps the list free of duplicates; a canvas enabled again moves to the end.
  std::erase(LiveCanvases(), this);
  LiveCanvases().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(LiveCanvases(), this);
  m_graphics.clear();
  m_masks.clear();
  m_layoutGroups.clear();
  // Zero marks the lists as not collected, so the next UpdateCanvas walks the tree again.
  m_collectedAt = 0;
}

void Canvas::setScaleFactor(float f) {
  // The scale is worked out at run time (the scaler's content is bounded when it is loaded); a
  // zero-sized screen must not collapse the canvas.
  if (!(f > 0.f) || !std::isfinite(f)) {
    LogWarning("Canvas '" + gameObject()->name() + "': scale factor must be positive; kept " + std::to_string(m_scaleFactor));
    return;
  }
  m_scaleFactor = f;
}

int Canvas::sortingLayerValue() const { return std::max(0, ProjectSettings::SortingLayerIndex(m_sortingLayerName)); }

bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject()->parentObject();
  return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // The walk goes all the way up and overwrites the result at each active canvas, so the outermost
  // one wins and disabled ones are passed over.
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  return root;
}

Camera* Canvas::eventCamera() const {
  if (m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  Camera* cam = m_worldCamera.get();
  // A disabled camera counts as no camera, which switches the canvas to overlay behaviour in
  // placement and ordering.
  if (cam && !cam->isActiveAndEnabled()) return nullptr;
  return cam;
}

int Canvas::renderOrder() const {
  if (eventCamera()) return -1;
  int i = 0;
  for (Canvas* c : LiveCanvases()) {
    if (c == this) return i;
    // Counts only camera-less root canvases enabled earlier. With roots A (has a camera), B and C
    // enabled in that order, B gets 0 and C gets 1.
    if (!c->eventCamera() && c->isRootCanvas()) ++i;
  }
  return -1;
}

RectTransform* Canvas::rectTransform() const { return transform()->as<RectTransform>(); }

float Canvas::pixelsPerUnit() const {
  const Camera* cam = eventCamera();
  if (!cam || m_renderMode != RenderMode::ScreenSpaceCamera) return m_scaleFactor;
  // World spaces: what one canvas unit measures on the screen.
  const Rect px = cam->pixelRect();
  const float worldPerPixel = px.height > 0.f ? 2.f * cam->orthographicSize() / px.height : 1.f;
  const float unitWorld = transform()->lossyScale().y;
  return worldPerPixel > 0.f ? unitWorld / worldPerPixel : m_scaleFactor;
}

void Canvas::Place() {
  RectTransform* rt = rectTransform();
  if (!rt || m_renderMode == RenderMode::WorldSpace) return;
  Camera* cam = eventCamera();
  if (!cam) {
    const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    // On a 1920x1080 screen with factor 2 the size is 960x540 units; scaled by 2 and centred at
    // (960, 540), it covers exactly the screen's pixels.
    rt->setSizeDelta(screen / m_scaleFactor);
    rt->setPivot({0.5f, 0.5f});
    rt->setLocalRotation(0.f);
    rt->setLocalScale(glm::vec3(m_scaleFactor, m_scaleFactor, 1.f));
    rt->setPosition(glm::vec3(screen * 0.5f, 0.f));
    return;
  }
  const Rect px = cam->pixelRect();
  rt->setSizeDelta(px.size() / m_scaleFactor);
  rt->setPivot({0.5f, 0.5f});
  const float worldPerPixel = px.height > 0.f ? 2.f * cam->orthographicSize() / px.height : 1.f;
  // World size of one canvas unit. With orthographic size 5, 1080 pixels of height and factor 2, a
  // pixel is 10/1080 world units and s is about 0.0185; the 540 unit height then spans 10, the
  // camera's full view.
  const float s = worldPerPixel * m_scaleFactor;
  rt->setRotation(cam->transform()->rotation());
  rt->setLocalScale(glm::vec3(s, s, s));
  const glm::vec3 camPos = cam->transform()->position();
  rt->setPosition(glm::vec3(camPos.x, camPos.y, camPos.z + m_planeDistance));
}

// Depth-first walk, parent before children. The mask index, nearest canvas and filter flag are
// passed by value, so what an object sets reaches its own subtree but not its siblings. An
// inactive object ends the walk for everything below it.
void Canvas::Collect(GameObject& go, int mask, Canvas* nearest, bool filtered) {
  if (!go.activeInHierarchy()) return;
  if (LayoutGroup* layout = go.GetComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled())
    m_layoutGroups.emplace_back(layout);
  for (const auto& c : go.components())
    if (!filtered && c->as<ICanvasRaycastFilter>()) filtered = true;
  if (Canvas* c = go.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) nearest = c;
  if (RectMask2D* m = go.GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
    // The node stores the enclosing mask's index before `mask` moves on to the new node, so a
    // parent's index is smaller than its child's. UpdateClips relies on this.
    m_masks.push_back(MaskNode{Ref<RectMask2D>(m), Ref<Canvas>(nearest), mask, std::nullopt});
    mask = int(m_masks.size()) - 1;
  }
  if (Graphic* g = go.GetComponent<Graphic>(); g && g->isActiveAndEnabled()) {
    // The depth equals the graphic's index in the list, hence its place in the draw order.
    g->m_depth = int(m_graphics.size());
    m_graphics.push_back(Entry{Ref<Graphic>(g), Ref<Canvas>(nearest), std::nullopt, filtered, mask});
  }
  for (const auto& child : go.transform()->children()) Collect(*child, mask, nearest, filtered);
}

void Canvas::UpdateClips() {
  // Parents come before the masks below them, so each sees its parent's clip of this frame.
  for (MaskNode& node : m_masks) {
    const std::optional<Rect> above = node.parent >= 0 ? m_masks[std::size_t(node.parent)].clip : std::nullopt;
    RectMask2D* m = node.mask.get();
    Canvas* nearest = node.nearest.get();
    // A mask or canvas that has since been destroyed adds no clip of its own, and the enclosing
    // clip passes through.
    node.clip = m && nearest ? Intersect(above, m->ScreenRect(nearest->eventCamera())) : above;
  }
  for (Entry& e : m_graphics) e.clip = e.mask >= 0 ? m_masks[std::size_t(e.mask)].clip : std::nullopt;
}

void Canvas::UpdateCanvas() {
  if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
  Place();
  // While the tree keeps its shape, the kept lists stand: the layout groups are laid out from
  // the list (the walk would find the same ones in the same order) and only the clips change.
  const bool kept = m_collectedAt != 0 && m_collectedAt == HierarchyVersion();
  if (kept) {
    for (const Ref<LayoutGroup>& ref : m_layoutGroups)
      if (LayoutGroup* layout = ref.get(); layout && layout->isActiveAndEnabled()) layout->SetLayout();
  } else {
    LayoutGroup::LayoutTree(*gameObject());
  }
  // Compared again because layout may itself change the hierarchy, which would make lists that
  // were current a moment ago stale.
  if (!kept || m_collectedAt != HierarchyVersion()) {
    m_graphics.clear();
    m_masks.clear();
    m_layoutGroups.clear();
    // Read before the walk, so a change made during it leaves the stored version behind and forces
    // a new collection on the next update.
    const std::uint64_t version = HierarchyVersion();
    Collect(*gameObject(), -1, this, false);
    m_collectedAt = version;
  }
  UpdateClips();
}

void Canvas::Emit(DrawList& list) {
  GraphicDrawContext ctx{list, eventCamera(), pixelsPerUnit(), SortKey{sortingLayerValue(), m_sortingOrder, 0.f},
                         std::nullopt};
  for (const Entry& e : m_graphics) {
    Graphic* g = e.graphic.get();
    // The list can be older than the latest event handlers, so each graphic is checked again
    // before it draws.
    if (!g || !g->isActiveAndEnabled()) continue;
    ctx.clip = e.clip;
    if (e.clip && (e.clip->width <= 0.f || e.clip->height <= 0.f)) continue;
    g->Emit(ctx);
  }
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : LiveCanvases())
    if (c->isRootCanvas()) out.push_back(c);
  return out;
}

void Canvas::UpdateAll() {
  // Handles are copied out first, since updating one canvas may disable or destroy others and
  // alter the live list during iteration.
  std::vector<Ref<Canvas>> roots;
  for (Canvas* c : LiveCanvases())
    if (c->isRootCanvas()) roots.emplace_back(c);
  for (Ref<Canvas>& c : roots)
    if (Canvas* live = c.get(); live && live->isActiveAndEnabled()) live->UpdateCanvas();
  // Runs after every root has been laid out and clipped.
  ScrollRect::RunPendingRebuilds();
}

}  // namespace engine
