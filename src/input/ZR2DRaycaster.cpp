#include "input/ZR2DRaycaster.h"

#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "input/IZRRaycastFilter.h"

namespace Zarn {
namespace {

// A failed cross-cast walks the whole class hierarchy, and most components of a hit object are
// not filters: remember per dynamic type whether it is one. A handful of types ever appear.
IZRRaycastFilter* AsFilter(engine::Component& component) {
  static std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info& type = typeid(component);
  for (const auto& [t, isFilter] : known)
    if (*t == type) return isFilter ? dynamic_cast<IZRRaycastFilter*>(&component) : nullptr;
  IZRRaycastFilter* filter = dynamic_cast<IZRRaycastFilter*>(&component);
  known.emplace_back(&type, filter != nullptr);
  return filter;
}

}  // namespace

void ZR2DRaycaster::AddToMainCamera(engine::GameObject& cameraObject) {
  if (cameraObject.GetComponent<engine::Physics2DRaycaster>()) return;
  cameraObject.AddComponent<ZR2DRaycaster>()->setMaxRayIntersections(kMainCameraMaxRayIntersections);
}

ZR2DRaycaster::ZR2DRaycaster() {
  m_RaycastResults.reserve(kScratchCapacity);
  m_ZRRaycastFilters.reserve(kScratchCapacity);
}

void ZR2DRaycaster::Raycast(const engine::PointerEventData& eventData,
                            std::vector<engine::RaycastResult>& resultAppendList) {
  m_RaycastResults.clear();
  engine::Physics2DRaycaster::Raycast(eventData, m_RaycastResults);
  for (engine::RaycastResult& hit : m_RaycastResults) {
    engine::GameObject* go = hit.object();
    if (!go) continue;
    // Only the hit object's own components are asked, enabled or not.
    m_ZRRaycastFilters.clear();
    for (const auto& component : go->components())
      if (IZRRaycastFilter* filter = AsFilter(*component)) m_ZRRaycastFilters.push_back(filter);
    m_Count = std::int32_t(m_ZRRaycastFilters.size());
    bool valid = m_Count == 0;
    for (IZRRaycastFilter* filter : m_ZRRaycastFilters) {
      if (filter->IsRaycastValid()) {
        valid = true;
        break;
      }
    }
    m_ZRRaycastFilters.clear();
    if (!valid) continue;
    // The hit's place in the combined list, as the base caster numbers its own hits.
    hit.index = float(resultAppendList.size());
    resultAppendList.push_back(hit);
  }
  m_RaycastResults.clear();
}

}  // namespace Zarn
