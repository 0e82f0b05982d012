/*
 * Turns pointer events into scaling, click and long-press calls. Press and release set the scale
 * and m_isDown, and onLoop polls m_isDown each frame while the scheduler entry exists. OnEnable
 * adds that entry and OnDisable removes it, with m_looping recording whether there is one to
 * remove.
 */
#include "ui/widgets/ZRButtonScale.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "frame/ZRSchedule.h"
#include "ui/widgets/ZRButtonSound.h"
#include "ui/widgets/ZRUIMaterial.h"

namespace Zarn {

void ZRButtonScale::Awake() {
  if (!m_image) {
    m_image = GetComponent<engine::Image>();
    // Only an image found here gets the new material; one assigned in content keeps its own, and
    // ApplyGray sets the keyword on that.
    if (engine::Image* img = m_image.get()) img->setMaterial(MakeZarnUIMaterial());
  }
  // A button authored as not interactable starts greyed, as one switched off later would be.
  if (!m_Interactable) ApplyGray();
}

void ZRButtonScale::setInteractable(bool on) {
  if (on == m_Interactable) return;
  m_Interactable = on;
  ApplyGray();
}

void ZRButtonScale::ApplyGray() {
  if (engine::Image* img = m_image.get()) SetGrayKeyword(img->material().get(), !m_Interactable);
}

void ZRButtonScale::OnEnable() {
  // A press can't carry over from before a disable, so a re-enabled button doesn't start with
  // long-press calls.
  m_isDown = false;
  if (!m_isLongPress) return;
  if (ZRSchedule* schedule = ZRSchedule::TrySP()) {
    schedule->AddScheduleEntry(ZRLoopHandler(this, &ZRButtonScale::onLoop), this,
                               ZRSchedule::DefaultEntryPriority, false);
    m_looping = true;
  } else {
    engine::LogWarning("ZRButtonScale: no scheduler, long press of '" + gameObject()->name() + "' is off");
  }
}

void ZRButtonScale::OnDisable() {
  m_isDown = false;
  // Tests m_looping, not m_isLongPress, because the mode may have been changed since the enable
  // and an entry added then must still go.
  if (!m_looping) return;
  m_looping = false;
  // The handler and owner are the same pair that was added, which is how the entry is found. The
  // scheduler may already be gone, hence TrySP.
  if (ZRSchedule* schedule = ZRSchedule::TrySP())
    schedule->RemoveSchedule(ZRLoopHandler(this, &ZRButtonScale::onLoop), this);
}

bool ZRButtonScale::Reacts(const engine::PointerEventData& e) const {
  return m_Interactable && e.button == engine::InputButton::Left;
}

void ZRButtonScale::OnPointerDown(engine::PointerEventData& e) {
  if (!Reacts(e)) return;
  transform()->setLocalScale(glm::vec3(scale, scale, 1.f));
  m_isDown = true;
}

void ZRButtonScale::OnPointerUp(engine::PointerEventData& e) {
  if (!Reacts(e)) return;
  transform()->setLocalScale(glm::vec3(1.f));
  m_isDown = false;
}

void ZRButtonScale::OnPointerClick(engine::PointerEventData& e) {
  if (!Reacts(e)) return;
  // The sound first: a click that loads a scene or destroys the button still sounds.
  ZRButtonSound::Play(BtnAudio);
  m_onClick.Invoke();
}

void ZRButtonScale::onLoop(float /*dlt*/) {
  if (m_isDown) m_onLongPress.Invoke();
}

void ZRButtonScale::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("scale", scale);
  v.Field("BtnAudio", BtnAudio);
  v.Field("LongAudio", LongAudio);
  v.Field("m_isLongPress", m_isLongPress);
  v.Field("onClick", m_onClick);
  v.Field("onLongPress", m_onLongPress);
  v.Field("m_image", m_image);
  v.Field("m_Interactable", m_Interactable);
}

}  // namespace Zarn
