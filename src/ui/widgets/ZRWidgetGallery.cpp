#include "ui/widgets/ZRWidgetGallery.h"

#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/events/EventSystem.h"
#include "engine/events/StandaloneInputModule.h"
#include "ui/widgets/ZRDialogManager.h"

namespace Zarn {

void ZRWidgetGallery::Awake() {
  if (!engine::EventSystem::current()) {
    engine::GameObject* go = engine::GameObject::Create("EventSystem");
    go->AddComponent<engine::StandaloneInputModule>();
  }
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
  std::snprintf(buf, sizeof buf, "Volume: %d%%", int(value * 100.f + 0.5f));
  Status(buf);
}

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
  engine::Ref<ZRWidgetGallery> self = this;
  ZRDialogManager::SP()->ShowDialogOK("Quillon", "Do you like the widgets?", "Yes", "No", [self](bool yes) {
    ZRWidgetGallery* gallery = self.get();
    if (!gallery) return;
    ++gallery->dialogAnswers;
    gallery->lastAnswer = yes ? "OK" : "Cancel";
    gallery->Status(yes ? "Dialog: yes" : "Dialog: no");
  });
}

void ZRWidgetGallery::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_status", m_status);
  v.Field("m_grayButton", m_grayButton);
  v.Field("m_grayImage", m_grayImage);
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
