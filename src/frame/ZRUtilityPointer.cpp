// ZRUtility::IsPointerOverObject, through the current event system.
#include "engine/events/EventSystem.h"
#include "frame/ZRUtility.h"

namespace Zarn {

bool ZRUtility::IsPointerOverObject(int fingerId) {
  const engine::EventSystem* system = engine::EventSystem::current();
  return system && system->IsPointerOverGameObject(fingerId);
}

}  // namespace Zarn
