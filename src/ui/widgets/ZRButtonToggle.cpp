/*
 * Keeps a boolean state and mirrors it in the image's override sprite. Clicks and setIsDisable
 * both change m_isDisable first and then call toggle, which reads it to choose the sprite and
 * notify listeners.
 */
#include "ui/widgets/ZRButtonToggle.h"

#include "engine/core/Fields.h"
#include "ui/widgets/ZRButtonSound.h"

namespace Zarn {

std::uint64_t ZRButtonToggle::SButtonToggleEvent::AddListener(std::function<void(bool)> fn) {
  // Adapts a bool listener to the general event argument. An argument of another type reaches the
  // listener as false.
  return engine::PersistentEvent::AddListener([fn = std::move(fn)](const engine::CallArgument& a) {
    const bool* value = std::get_if<bool>(&a);
    fn(value && *value);
  });
}

engine::Image* ZRButtonToggle::image() {
  if (!m_image) m_image = GetComponent<engine::Image>();
  return m_image.get();
}

// Only the picture is set; no event fires, since the state hasn't changed.
void ZRButtonToggle::Awake() {
  // A toggle authored in its "disabled" state shows that picture from the start.
  if (m_isDisable) doSpriteSwap(m_disableSp.get());
}

void ZRButtonToggle::setIsDisable(bool on) {
  if (on == m_isDisable) return;
  m_isDisable = on;
  toggle();
}

void ZRButtonToggle::toggle() {
  doSpriteSwap(m_isDisable ? m_disableSp.get() : nullptr);
  m_onValueChange.Invoke(m_isDisable);
}

void ZRButtonToggle::doSpriteSwap(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::Image* img = image()) img->setOverrideSprite(std::move(sprite));
}

void ZRButtonToggle::OnPointerClick(engine::PointerEventData& e) {
  if (e.button != engine::InputButton::Left || !m_interactable) return;
  ZRButtonSound::Play(BtnAudio);
  // The flip must precede toggle, which would otherwise show and report the old state. From false,
  // a click shows m_disableSp and both events carry true.
  m_isDisable = !m_isDisable;
  toggle();
  m_onClick.Invoke(m_isDisable);
}

void ZRButtonToggle::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("BtnAudio", BtnAudio);
  v.Field("m_interactable", m_interactable);
  v.Field("m_disableSp", m_disableSp);
  // The base-class references hand the visitor plain PersistentEvent fields instead of the derived
  // event type.
  engine::PersistentEvent& clicked = m_onClick;
  engine::PersistentEvent& changed = m_onValueChange;
  v.Field("onClick", clicked);
  v.Field("onValueChange", changed);
  v.Field("m_image", m_image);
  v.Field("m_isDisable", m_isDisable);
}

}  // namespace Zarn
