#include "input/ZR2DRaycaster.h"

#include "engine/core/GameObject.h"
#include "input/IZRRaycastFilter.h"

namespace Zarn {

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
      if (auto* filter = dynamic_cast<IZRRaycastFilter*>(component.get())) m_ZRRaycastFilters.push_back(filter);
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
