/*
 * Runs the widget gallery scene: Awake fills the slots from templates, Update turns keys into
 * focus moves, slider steps and pointer events, and the On... handlers report results through
 * Status. Focus, KeyPress and PlaceFocusFrame share m_focus and m_keyPressed: the first picks a
 * widget, the second remembers which one holds a press until its release. A keyboard press
 * therefore reaches a widget through the same event handlers as a pointer, and comes back here
 * only if that widget's authored call names a gallery method.
 */
#include "ui/widgets/ZRWidgetGallery.h"

#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/platform/Input.h"
#include "engine/ui/Slider.h"
#include "ui/pager/GKScroolPanel.h"
#include "ui/widgets/ZRDialogManager.h"

namespace Zarn {

// A piece with a missing template or slot is logged and skipped, so the remaining pieces are still
// placed. With m_focus still -1, the closing PlaceFocusFrame hides the frame until a key picks a
// widget.
void ZRWidgetGallery::Awake() {
  if (!engine::EventSystem::current()) {
    engine::GameObject* go = engine::GameObject::Create("EventSystem");
    go->AddComponent<engine::StandaloneInputModule>();
  }
  for (Piece& piece : m_pieces) {
    std::shared_ptr<engine::Template> prefab = piece.prefab.get();
    engine::RectTransform* slot = piece.slot.get();
    if (!prefab || !slot) {
      engine::LogWarning("ZRWidgetGallery: template '" + piece.prefab.path() + "' or its slot is missing");
      continue;
    }
    engine::GameObject* placed = engine::Instantiate(*prefab, slot);
    if (auto* pager = placed ? placed->GetComponentInChildren<GKScroolPanel>() : nullptr) pager->initData();
  }
  PlaceFocusFrame();
}

engine::GameObject* ZRWidgetGallery::focused() const {
  if (m_focus < 0 || m_focus >= int(m_focusables.size())) return nullptr;
  return m_focusables[std::size_t(m_focus)].get();
}

// Any index is accepted and wrapped into the list; an empty list leaves the focus alone. A held
// press is released first, so the old widget gets its pointer-up before the focus leaves it.
void ZRWidgetGallery::Focus(int index) {
  const int n = int(m_focusables.size());
  if (n == 0) return;
  if (m_keyPressed) KeyPress(false);
  // The remainder of a negative number is negative in C++, hence the added n: with 4 widgets, -1
  // gives (-1 + 4) % 4 = 3, the last, and 4 gives 0.
  m_focus = ((index % n) + n) % n;
  PlaceFocusFrame();
}

void ZRWidgetGallery::PlaceFocusFrame() {
  engine::RectTransform* frame = m_focusFrame.get();
  engine::GameObject* target = focused();
  if (!frame) return;
  frame->gameObject()->SetActive(target != nullptr);
  auto* rt = target ? dynamic_cast<engine::RectTransform*>(target->transform()) : nullptr;
  if (!rt) return;
  const auto corners = rt->GetWorldCorners();
  frame->setPosition((corners[0] + corners[2]) * 0.5f);
  const float scale = frame->lossyScale().x > 0.f ? frame->lossyScale().x : 1.f;
  // World size is divided by the frame's scale to get its own units, and the margin is added after
  // that: 200 wide at scale 2 gives 100 + 36 = 136.
  frame->setSizeDelta(glm::vec2(corners[2] - corners[0]) / scale + glm::vec2(36.f));
}

void ZRWidgetGallery::KeyPress(bool down) {
  using engine::ExecuteEvents::Execute;
  engine::EventSystem* es = engine::EventSystem::current();
  engine::PointerEventData e(es);
  e.button = engine::InputButton::Left;
  if (down) {
    engine::GameObject* target = focused();
    // A slider is worked with the arrows; a press would jump it to the pointer's place.
    if (!target || target->GetComponent<engine::Slider>()) return;
    m_keyPressed = target;
    e.pointerId = -100;  // a pointer of its own, apart from fingers and mouse buttons
    Execute(target, e, engine::ExecuteEvents::pointerDownHandler);
    return;
  }
  engine::GameObject* target = m_keyPressed.get();
  // Cleared before the handlers run, so a handler that moves the focus does not release the same
  // press again.
  m_keyPressed = nullptr;
  if (!target) return;
  e.pointerId = -100;
  Execute(target, e, engine::ExecuteEvents::pointerUpHandler);
  Execute(target, e, engine::ExecuteEvents::pointerClickHandler);
}

void ZRWidgetGallery::Update() {
  using engine::Input;
  using engine::KeyCode;
  // Dialogs are modal: while one is open the gallery leaves the keys to it.
  if (ZRDialogManager* dialogs = ZRDialogManager::TrySP(); dialogs && dialogs->openCount() > 0) {
    // The release also sends a click to the held widget, and clears m_keyPressed so this happens
    // once.
    if (m_keyPressed) KeyPress(false);
    return;
  }
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  engine::GameObject* target = focused();
  auto* slider = target ? target->GetComponent<engine::Slider>() : nullptr;
  // Comes before the focus moves, since Left and Right would otherwise leave the slider. A step is
  // a tenth of the range: from 0.5 on a 0 to 1 slider, Right asks for 0.6.
  if (slider && (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::RightArrow))) {
    const float step = Input::GetKeyDown(KeyCode::LeftArrow) ? -0.1f : 0.1f;
    slider->setValue(slider->value() + step * (slider->maxValue() - slider->minValue()));
  } else if (Input::GetKeyDown(KeyCode::Tab)) {
    Focus(m_focus + (shift ? -1 : 1));
  } else if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow)) {
    Focus(m_focus + 1);
  } else if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)) {
    // With nothing focused, -1 wraps to the last widget.
    Focus(m_focus < 0 ? -1 : m_focus - 1);
  }
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) KeyPress(true);
  // Both keys must be up, so letting go of Space while Return is held keeps the press.
  if (m_keyPressed && !Input::GetKey(KeyCode::Space) && !Input::GetKey(KeyCode::Return)) KeyPress(false);
  PlaceFocusFrame();  // widgets move (pagers, scaled buttons)
}

void ZRWidgetGallery::Piece::Describe(engine::FieldVisitor& v) {
  v.Field("prefab", prefab);
  v.Field("slot", slot);
}

void ZRWidgetGallery::Status(const std::string& text) {
  if (engine::Text* t = m_status.get()) t->setText(text);
}

void ZRWidgetGallery::OnButtonClick() {
  ++clicks;
  Status("Clicks: " + std::to_string(clicks));
}

void ZRWidgetGallery::OnLongPress() {
  ++longPressFrames;
  Status("Held for " + std::to_string(longPressFrames) + " frames");
}

void ZRWidgetGallery::OnSoundToggle(bool off) {
  soundOff = off;
  Status(off ? "Sound: off" : "Sound: on");
}

void ZRWidgetGallery::OnSliderChanged(float value) {
  char buf[32];
  // Adding 0.5 before the cast rounds a non-negative value to the nearest percent: 0.456 gives 46.
  std::snprintf(buf, sizeof buf, "Volume: %d%%", int(value * 100.f + 0.5f));
  Status(buf);
}

// The image follows the state read back from the button; with no button set, usable stays true and
// the image is ungreyed.
void ZRWidgetGallery::ToggleGrayButton() {
  bool usable = true;
  if (ZRButtonScale* b = m_grayButton.get()) {
    b->setInteractable(!b->interactable());
    usable = b->interactable();
  }
  if (ZRImageGray* g = m_grayImage.get()) g->setIsGray(!usable);
  Status(usable ? "Button enabled" : "Button greyed");
}

void ZRWidgetGallery::ShowDialog() {
  // The answer arrives through a callback, so it holds a Ref and checks it instead of using a raw
  // this that might be gone by then.
  engine::Ref<ZRWidgetGallery> self = this;
  ZRDialogManager::SP()->ShowDialogOK("Quillon", "Do you like the widgets?", "Yes", "No", [self](bool yes) {
    ZRWidgetGallery* gallery = self.get();
    if (!gallery) return;
    ++gallery->dialogAnswers;
    gallery->lastAnswer = yes ? "OK" : "Cancel";
    gallery->Status(yes ? "Dialog: yes" : "Dialog: no");
  });
}

// Only authored references are listed; the counters and focus state start from their initialisers.
void ZRWidgetGallery::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_status", m_status);
  v.Field("m_grayButton", m_grayButton);
  v.Field("m_grayImage", m_grayImage);
  v.Field("m_pieces", m_pieces);
  v.Field("m_focusFrame", m_focusFrame);
  v.Field("m_focusables", m_focusables);
}

void RegisterWidgetGallery(engine::TypeRegistry& r) {
  r.Register<ZRWidgetGallery>("ZRWidgetGallery")
      .Base<engine::Component>()
      .Method("OnButtonClick", &ZRWidgetGallery::OnButtonClick)
      .Method("OnLongPress", &ZRWidgetGallery::OnLongPress)
      .Method("OnSoundToggle", &ZRWidgetGallery::OnSoundToggle)
      .Method("OnSliderChanged", &ZRWidgetGallery::OnSliderChanged)
      .Method("ToggleGrayButton", &ZRWidgetGallery::ToggleGrayButton)
      .Method("ShowDialog", &ZRWidgetGallery::ShowDialog);
}

}  // namespace Zarn
