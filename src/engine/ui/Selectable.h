#pragma once
// Selectable: the base of interactive controls (Button, Slider). It tracks the pointer
// (inside, pressed), takes the selection when pressed, tints its target graphic by state
// (normal, highlighted, pressed, selected, disabled) and moves the selection to the nearest
// selectable in a navigation direction.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/events/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Graphic;

struct ColorBlock {
  glm::vec4 normalColor{1.f, 1.f, 1.f, 1.f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.f;
  void Describe(FieldVisitor& v);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
  enum class Transition { None,
                          ColorTint };
  enum class SelectionState { Normal,
                              Highlighted,
                              Pressed,
                              Selected,
                              Disabled };

  bool interactable() const { return m_interactable; }
  void setInteractable(bool on);
  // Interactable and enabled on an active object.
  bool IsInteractable() const { return m_interactable && isActiveAndEnabled(); }
  Graphic* targetGraphic() const { return m_targetGraphic.get(); }
  void setTargetGraphic(Graphic* g) { m_targetGraphic = g; }
  Transition transition() const { return m_transition; }
  void setTransition(Transition t) { m_transition = t; }
  ColorBlock& colors() { return m_colors; }
  SelectionState currentSelectionState() const;

  // The nearest interactable selectable from this one in a direction (world units), or null.
  Selectable* FindSelectable(glm::vec2 direction) const;
  // Makes this the event system's selection.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static const std::vector<Selectable*>& All();

protected:
  void EvaluateAndTransition();
  bool isPointerInside() const { return m_pointerInside; }
  bool isPointerDown() const { return m_pointerDown; }

private:
  bool m_interactable = true;
  Ref<Graphic> m_targetGraphic;
  Transition m_transition = Transition::ColorTint;
  ColorBlock m_colors;
  bool m_pointerInside = false;
  bool m_pointerDown = false;
  bool m_hasSelection = false;
};

}  // namespace engine
