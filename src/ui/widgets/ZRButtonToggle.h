#pragma once
// ZRButtonToggle: a two-state button. A click flips the state (isDisable), swaps the image's
// picture (the "disabled" sprite while isDisable, the image's own picture otherwise) and fires
// onValueChange, then onClick, both with the new state. Setting isDisable from code swaps and
// fires onValueChange only. Only the primary button reacts, and only while interactable.
//
// Content: {"type": "ZRButtonToggle", "m_interactable": true, "m_disableSp": "UI/btn_sound_off",
//           "m_isDisable": false, "onClick": [ ... ], "onValueChange": [ ... ]}
// The events pass the state as their argument to authored calls that take a bool.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/PersistentCall.h"
#include "engine/events/EventData.h"
#include "engine/events/EventInterfaces.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Image.h"

namespace Zarn {

class ZRButtonToggle : public engine::Component, public engine::IPointerClickHandler {
public:
  // An event carrying the toggle's state.
  class SButtonToggleEvent : public engine::PersistentEvent {
  public:
    std::uint64_t AddListener(std::function<void(bool)> fn);
    void Invoke(bool value) { engine::PersistentEvent::Invoke(engine::CallArgument(value)); }
  };

  // Handed to ZRButtonSound on a click.
  engine::AssetRef<engine::AudioClip> BtnAudio;

  bool Interactable() const { return m_interactable; }
  void setInteractable(bool on) { m_interactable = on; }
  bool isDisable() const { return m_isDisable; }
  void setIsDisable(bool on);
  // The toggle's image, looked up on the object on first use.
  engine::Image* image();

  // Shows the picture for the present state and fires onValueChange.
  void toggle();
  // Sets the image's override picture (null shows the image's own picture again).
  void doSpriteSwap(std::shared_ptr<engine::Sprite> sprite);

  SButtonToggleEvent& onClick() { return m_onClick; }
  SButtonToggleEvent& onValueChange() { return m_onValueChange; }

  void Awake() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

private:
  bool m_interactable = true;
  engine::AssetRef<engine::Sprite> m_disableSp;
  SButtonToggleEvent m_onClick;
  SButtonToggleEvent m_onValueChange;
  engine::Ref<engine::Image> m_image;
  bool m_isDisable = false;
};

}  // namespace Zarn
