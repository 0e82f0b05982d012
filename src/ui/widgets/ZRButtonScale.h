#pragma once
// ZRButtonScale: the game's button. While pressed it is scaled to `scale`; a click fires
// onClick (after the release, so the button is back at scale 1). In long-press mode onLongPress
// fires every frame the button is held, from the first frame on, through a per-frame scheduler
// entry that exists exactly while the button is enabled. A button that is not interactable
// ignores the pointer and draws its image greyed (through its own UI material).
//
// Only the primary button reacts (the left mouse button; every touch counts as it).
//
// Content: {"type": "ZRButtonScale", "scale": 1.1, "m_isLongPress": false,
//           "m_Interactable": true, "m_image": {"ref": 3, "component": "Image"},
//           "BtnAudio": "Audio/click", "onClick": [ persistent calls ]}
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/PersistentCall.h"
#include "engine/events/EventData.h"
#include "engine/events/EventInterfaces.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Image.h"

namespace Zarn {

class ZRButtonScale : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
  float scale = 1.1f;
  // A click hands BtnAudio to ZRButtonSound (the button itself plays nothing); LongAudio is
  // held for content that plays it.
  engine::AssetRef<engine::AudioClip> BtnAudio;
  engine::AssetRef<engine::AudioClip> LongAudio;

  bool interactable() const { return m_Interactable; }
  void setInteractable(bool on);
  bool isLongPress() const { return m_isLongPress; }
  // Takes effect at the next enable.
  void setIsLongPress(bool on) { m_isLongPress = on; }
  bool isDown() const { return m_isDown; }
  engine::Image* image() const { return m_image.get(); }

  engine::PersistentEvent& onClick() { return m_onClick; }
  engine::PersistentEvent& onLongPress() { return m_onLongPress; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void Describe(engine::FieldVisitor& v) override;

  // The scheduler's per-frame entry in long-press mode.
  void onLoop(float dlt);

private:
  bool Reacts(const engine::PointerEventData& e) const;
  void ApplyGray();

  bool m_isLongPress = false;
  engine::PersistentEvent m_onClick;
  engine::PersistentEvent m_onLongPress;
  engine::Ref<engine::Image> m_image;
  bool m_Interactable = true;
  bool m_isDown = false;
  bool m_looping = false;  // holds a scheduler entry
};

}  // namespace Zarn
