#include "engine/events/EventData.h"

#include "engine/events/BaseRaycaster.h"
#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"

namespace engine {

BaseInputModule* BaseEventData::currentInputModule() const {
  return m_eventSystem ? m_eventSystem->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
  return m_eventSystem ? m_eventSystem->currentSelectedGameObject() : nullptr;
}

void BaseEventData::setSelectedObject(GameObject* go) {
  if (m_eventSystem) m_eventSystem->SetSelectedGameObject(go, this);
}

bool RaycastResult::isValid() const { return module && gameObject; }

void PointerEventData::setPointerPress(GameObject* go) {
  if (m_pointerPress.get() == go) return;
  m_lastPress = m_pointerPress;
  m_pointerPress = go;
}

Camera* PointerEventData::enterEventCamera() const {
  BaseRaycaster* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
  BaseRaycaster* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

namespace ExecuteEvents {

// The dispatch tables pair each interface with its record type, so a mismatch is a
// programming error in a module, not bad data.
PointerEventData& AsPointer(BaseEventData& data) { return dynamic_cast<PointerEventData&>(data); }
AxisEventData& AsAxis(BaseEventData& data) { return dynamic_cast<AxisEventData&>(data); }

}  // namespace ExecuteEvents
}  // namespace engine
