#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GraphicRaycaster::Describe(FieldVisitor& v) {
  BaseRaycaster::Describe(v);
  v.Field("ignoreReversedGraphics", m_ignoreReversedGraphics);
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas()->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  return c && !eventCamera() ? c->rootCanvas()->sortingOrder() : BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  return c && !eventCamera() ? c->rootCanvas()->renderOrder() : BaseRaycaster::renderOrderPriority();
}

const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
  Canvas* c = canvas();
  if (!c) return this;
  const GraphicRaycaster* root = c->rootCanvas()->GetComponent<GraphicRaycaster>();
  return root ? root : this;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
  Canvas* own = canvas();
  if (!own) return;
  Canvas* root = own->rootCanvas();
  const Camera* cam = root->eventCamera();
  const glm::vec2 p = eventData.position;
  if (cam && !cam->pixelRect().Contains(p)) return;

  m_hits.clear();
  // The canvas's sorting keys are the same for every hit: looked up once per cast.
  const int sortingLayer = root->sortingLayerValue();
  const int sortingOrder = root->sortingOrder();
  const float cameraZ = cam ? cam->transform()->position().z : 0.f;
  for (const Canvas::Entry& e : root->graphics()) {
    if (e.canvas.handle() != own->handle()) continue;  // a live canvas's handle is its own
    Graphic* g = e.graphic.get();
    if (!g || !g->raycastTarget() || !g->isActiveAndEnabled() || g->depth() < 0) continue;
    const RectTransform* rt = g->rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam)) continue;
    // Filters are only asked where the canvas pass saw one (most graphics have none).
    if (!e.filtered || g->Raycast(p, cam)) m_hits.push_back(g);
  }
  // Front-most first. The canvas lists its graphics in draw order, so the hits usually arrive
  // back to front and only need turning round.
  const auto behind = [](const Graphic* a, const Graphic* b) { return a->depth() < b->depth(); };
  if (std::is_sorted(m_hits.begin(), m_hits.end(), behind))
    std::reverse(m_hits.begin(), m_hits.end());
  else
    std::sort(m_hits.begin(), m_hits.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });

  for (Graphic* g : m_hits) {
    float distance = 0.f;
    glm::vec3 world(p, 0.f);
    if (cam) {
      RectTransformUtility::ScreenPointToWorldPointInRectangle(*g->rectTransform(), p, cam, world);
      distance = world.z - cameraZ;
      if (distance < 0.f) continue;  // behind the camera
    }
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.module = this;
    r.distance = distance;
    r.index = float(out.size());
    r.depth = g->depth();
    r.sortingLayer = sortingLayer;
    r.sortingOrder = sortingOrder;
    r.worldPosition = world;
    r.worldNormal = glm::vec3(0.f, 0.f, -1.f);
    r.screenPosition = p;
    out.push_back(r);
  }
  m_hits.clear();
}

}  // namespace engine
