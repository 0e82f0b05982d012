#pragma once
// GKscrollSon: one page of a GKScroolPanel. It forwards its pointer down and up to the panel
// (so a finger on a page drags the whole row) and, on release, asks the panel to centre it
// when it stands within half a pitch of the centre.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Zarn {

class GKScroolPanel;

class GKscrollSon : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
  void InitSon(GKScroolPanel* panel, int index);
  // Centres this page (over the settle time) when it is the one nearest the centre.
  void CheckPos();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  void Describe(engine::FieldVisitor& v) override;

  engine::Ref<GKScroolPanel> father;
  int ID = 0;
  glm::vec2 lastPointer{0.f};  // anchored position when the finger last left the page
  engine::Ref<engine::RectTransform> me;
};

}  // namespace Zarn
