#include "game/inventory/DragManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/events/EventSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "frame/ZRSchedule.h"
#include "game/inventory/DragEntryComponent.h"
#include "input/ZRInputModule.h"

namespace Zarn {

void DragManager::Init() {
  ZRSchedule::SP().AddScheduleEntry(ZRLoopHandler::Bind<&DragManager::_onLoop>(this), this,
                                    ZRSchedule::DefaultEntryPriority, false);
}

void DragManager::StartDrag(DragDataInfo dragDataInfo) { m_DragDataInfo = std::move(dragDataInfo); }

void DragManager::ForceDestroy() {
  if (!m_DragDataInfo) return;
  // Taken out first: the image may start a new drag while it goes away.
  DragDataInfo drag = std::move(*m_DragDataInfo);
  m_DragDataInfo.reset();
  if (DragEntryComponent* entry = drag.DragEntry.get()) entry->ForceDestroy();
}

void DragManager::_onLoop(float /*dlt*/) {
  if (!m_DragDataInfo) return;
  // The pointer: the first finger while one is down (the engine does not turn touches into
  // mouse buttons), else the mouse while its primary button is held.
  glm::vec2 pointer{0.f};
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      FindDropGo(touch.fingerId);
      return;
    }
    pointer = touch.position;
  } else if (engine::Input::GetMouseButton(0)) {
    pointer = engine::Input::mousePosition();
  } else {
    return;
  }
  if (DragEntryComponent* entry = m_DragDataInfo->DragEntry.get())
    entry->MovePosition(engine::Camera::main(), glm::vec3(pointer, 0.f));
}

void DragManager::FindDropGo(int fingerId) {
  if (!m_DragDataInfo) return;
  // The drag ends here whatever the drop does; a drag a target or the image starts while the
  // drop is reported becomes the next current one instead of being cleared with this one.
  DragDataInfo drag = std::move(*m_DragDataInfo);
  m_DragDataInfo.reset();

  bool isDrop = false;
  engine::PointerEventData* pointer = nullptr;
  if (engine::EventSystem* system = engine::EventSystem::current())
    if (auto* module = dynamic_cast<ZRInputModule*>(system->currentInputModule()))
      pointer = module->GetCurPointerData(fingerId);
  if (pointer && pointer->pointerCurrentRaycast.isValid()) {
    engine::GameObject* hit = pointer->pointerCurrentRaycast.object();
    DropComponent* target = hit ? hit->GetComponent<DropComponent>() : nullptr;
    if (target && target->DropJudge(drag)) {
      target->OnDrop(drag);
      isDrop = true;
    }
  }
  if (DragEntryComponent* entry = drag.DragEntry.get()) entry->OnDrop(isDrop, drag);
}

}  // namespace Zarn
