#pragma once
// Button: a selectable that fires onClick on a left click or a submit while interactable.
//
// Content: {"type": "Button", "interactable": true, "targetGraphic": {"ref": 3, "component": "Image"},
//           "onClick": [{"target": {"ref": 1, "component": "Menu"}, "method": "Play"}]}
#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
  PersistentEvent& onClick() { return m_onClick; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void Describe(FieldVisitor& v) override;

private:
  void Press();
  PersistentEvent m_onClick;
};

}  // namespace engine
