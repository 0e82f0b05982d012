#pragma once
// BaseRaycaster: finds what lies under a pointer for the event system. Canvases have a
// GraphicRaycaster (ui/GraphicRaycaster.h), cameras a Physics2DRaycaster for colliders.
// Enabled raycasters on active objects register themselves; the event system asks them all
// and sorts their hits together (EventSystem.h).
#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventData.h"

namespace engine {

class Camera;

class BaseRaycaster : public Component {
public:
  // Appends the hits for the pointer; must not clear the list.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
  // The camera screen points go through; null for screen-overlay canvases.
  virtual Camera* eventCamera() const = 0;
  // Overlay canvases sort by these across raycasters; others leave them at INT_MIN.
  virtual int sortOrderPriority() const { return INT_MIN; }
  virtual int renderOrderPriority() const { return INT_MIN; }
  // The raycaster of the outermost canvas (depths compare only within one root).
  virtual const BaseRaycaster* rootRaycaster() const { return this; }

  void OnEnable() override;
  void OnDisable() override;

  // Enabled raycasters on active objects, in enabling order.
  static const std::vector<BaseRaycaster*>& All();
};

}  // namespace engine
