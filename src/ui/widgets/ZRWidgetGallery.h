#pragma once
// ZRWidgetGallery: the logic of the widget gallery scene. The scene's widgets call its methods
// through authored calls; it writes what happened into a status text and a few counters. It
// also makes sure the scene can be played: without an event system (the game's input module
// lives on the director's host when the director runs) it adds a standard one to the scene.
//
// Content: {"type": "ZRWidgetGallery", "m_status": {"ref": 9, "component": "Text"},
//           "m_grayButton": {"ref": 12, "component": "ZRButtonScale"},
//           "m_grayImage": {"ref": 13, "component": "ZRImageGray"}}
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRImageGray.h"

namespace engine {
class TypeRegistry;
}

namespace Zarn {

class ZRWidgetGallery : public engine::Component {
public:
  int clicks = 0;
  int longPressFrames = 0;
  bool soundOff = false;
  int dialogAnswers = 0;
  std::string lastAnswer;  // "", "OK" or "Cancel"

  void OnButtonClick();
  void OnLongPress();
  void OnSoundToggle(bool off);
  void OnSliderChanged(float value);
  // Switches the greyed demo button (and the gray image) between usable and greyed.
  void ToggleGrayButton();
  // Opens a dialog with OK and close buttons; its answer shows in the status.
  void ShowDialog();

  void Awake() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  void Status(const std::string& text);

  engine::Ref<engine::Text> m_status;
  engine::Ref<ZRButtonScale> m_grayButton;
  engine::Ref<ZRImageGray> m_grayImage;
};

void RegisterWidgetGallery(engine::TypeRegistry& registry);

}  // namespace Zarn
