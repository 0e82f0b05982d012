/*
 * Keeps the hover, press and selection state of a control and tints a graphic to match. The event
 * handlers change a flag and then call EvaluateAndTransition, which picks the color through
 * currentSelectionState. Selection itself belongs to the EventSystem: the control requests it
 * there, and m_hasSelection follows through OnSelect and OnDeselect. Enabled controls are also
 * registered in one shared list, which directional moves search for the next control to select.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/events/EventData.h"
#include "engine/events/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// Holds plain pointers without ownership, in the order the controls were enabled. OnDisable has to
// take each one out again, or FindSelectable would follow a dangling pointer.
std::vector<Selectable*>& RegisteredSelectables() {
  static std::vector<Selectable*> list;
  return list;
}
const EnumEntry kTransitionNames[] = {{"None", 0}, {"ColorTint", 1}};
}  // namespace

void ColorBlock::Describe(FieldVisitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("selectedColor", selectedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("colorMultiplier", colorMultiplier);
}

const std::vector<Selectable*>& Selectable::All() { return RegisteredSelectables(); }

void Selectable::Describe(FieldVisitor& v) {
  Component::Describe(v);
  v.Field("interactable", m_interactable);
  v.Field("targetGraphic", m_targetGraphic);
  v.Enum("transition", m_transition, kTransitionNames);
  v.Field("colors", m_colors);
}

void Selectable::Awake() {
  // A graphic that is already assigned is kept; the one on this object is only the default.
  if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (std::find(RegisteredSelectables().begin(), RegisteredSelectables().end(), this) == RegisteredSelectables().end()) RegisteredSelectables().push_back(this);
  EventSystem* es = EventSystem::current();
  // Selection may have changed while this control was disabled, so the flag is read from the
  // EventSystem instead of waiting for an event.
  m_hasSelection = es && es->currentSelectedGameObject() == gameObject();
  EvaluateAndTransition();
}

void Selectable::OnDisable() {
  std::erase(RegisteredSelectables(), this);
  // The matching up, exit or deselect event may not arrive while disabled, and a stale flag would
  // show the wrong color after enabling.
  m_pointerInside = m_pointerDown = m_hasSelection = false;
  if (Graphic* g = m_targetGraphic.get(); g && m_transition == Transition::ColorTint) g->setTintColor(glm::vec4(1.f));
}

void Selectable::setInteractable(bool on) {
  if (m_interactable == on) return;
  m_interactable = on;
  if (!on) {
    EventSystem* es = EventSystem::current();
    // A control that stops being interactable gives up the selection, unless a selection change is
    // already running, which must not be nested.
    if (es && es->currentSelectedGameObject() == gameObject() && !es->alreadySelecting())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition();
}

// The order is the priority: a control that is held, selected and hovered at once shows as
// Pressed, and one that is not interactable shows as Disabled whatever its flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_pointerDown) return SelectionState::Pressed;
  if (m_hasSelection) return SelectionState::Selected;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition() {
  Graphic* g = m_targetGraphic.get();
  if (!g || m_transition != Transition::ColorTint) return;
  glm::vec4 c = m_colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = m_colors.normalColor; break;
    case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
    case SelectionState::Pressed: c = m_colors.pressedColor; break;
    case SelectionState::Selected: c = m_colors.selectedColor; break;
    case SelectionState::Disabled: c = m_colors.disabledColor; break;
  }
  // The multiplier scales alpha as well as the color channels.
  g->setTintColor(c * m_colors.colorMultiplier);
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  if (IsInteractable()) {
    EventSystem* es = e.eventSystem() ? e.eventSystem() : EventSystem::current();
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject(), &e);
  }
  // Recorded even when the control is not interactable: it still shows as Disabled, but turns to
  // Pressed if made interactable while the button is held.
  m_pointerDown = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  m_pointerDown = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_pointerInside = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_pointerInside = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  m_hasSelection = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  m_hasSelection = false;
  EvaluateAndTransition();
}

// Compares world positions and returns null when no interactable control lies ahead. For a unit
// direction the score is the cosine of the angle divided by the distance. Looking right, a control
// at (50, 0) scores 0.02, while (100, 0) and (50, 50) both score 0.01; on a tie the one registered
// earlier wins.
Selectable* Selectable::FindSelectable(glm::vec2 dir) const {
  const glm::vec2 from(transform()->position());
  Selectable* best = nullptr;
  float bestScore = 0.f;
  for (Selectable* s : RegisteredSelectables()) {
    if (s == this || !s->IsInteractable()) continue;
    const glm::vec2 d = glm::vec2(s->transform()->position()) - from;
    const float dot = d.x * dir.x + d.y * dir.y;
    // Drops controls behind or exactly sideways, and also those at the same position, which would
    // divide by zero below.
    if (dot <= 0.f) continue;
    // Nearer and straighter ahead scores higher.
    const float score = dot / (d.x * d.x + d.y * d.y);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::OnMove(AxisEventData& e) {
  glm::vec2 dir(0.f);
  switch (e.moveDir) {
    case MoveDirection::Left: dir = {-1.f, 0.f}; break;
    case MoveDirection::Right: dir = {1.f, 0.f}; break;
    case MoveDirection::Up: dir = {0.f, 1.f}; break;
    case MoveDirection::Down: dir = {0.f, -1.f}; break;
    case MoveDirection::None: return;
  }
  if (Selectable* next = FindSelectable(dir)) {
    EventSystem* es = e.eventSystem() ? e.eventSystem() : EventSystem::current();
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(next->gameObject(), &e);
    // Marked as used only when a neighbor was found; at the end of a row the event stays unused.
    e.Use();
  }
}

}  // namespace engine
