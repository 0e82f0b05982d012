#pragma once
// ZRWidgetGallery: the logic of the widget gallery scene. The scene's widgets call its methods
// through authored calls; it writes what happened into a status text and a few counters. It
// also makes sure the scene can be played: without an event system (the game's input module
// lives on the director's host when the director runs) it adds a standard one to the scene.
//
// Keyboard: Tab / Down / Right move the focus frame to the next widget, Up / Left (Shift+Tab)
// to the one before; Space or Enter presses the focused widget as a finger would (held while
// the key is held, so a long-press button repeats); on the slider Left and Right change the
// value. Escape is left to the game (dialogs take it as cancel).
//
// Widgets that come as templates (the pagers) are placed into their slots when the gallery
// wakes; a menu pager among them is initialised as its owning screen would.
//
// Content: {"type": "ZRWidgetGallery", "m_status": {"ref": 9, "component": "Text"},
//           "m_pieces": [{"prefab": "Widgets/PagerView", "slot": {"ref": 20}}],
//           "m_focusFrame": {"ref": 30}, "m_focusables": [{"ref": 12}, {"ref": 14}],
//           "m_grayButton": {"ref": 12, "component": "ZRButtonScale"},
//           "m_grayImage": {"ref": 13, "component": "ZRImageGray"}}
#include <string>

#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRImageGray.h"

namespace engine {
class TypeRegistry;
}

namespace Zarn {

class ZRWidgetGallery : public engine::Component {
public:
  struct Piece {
    engine::AssetRef<engine::Template> prefab;
    engine::Ref<engine::RectTransform> slot;
    void Describe(engine::FieldVisitor& v);
  };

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

  // The focused widget (keyboard), or null.
  engine::GameObject* focused() const;
  void Focus(int index);

  void Awake() override;
  void Update() override;
  void Describe(engine::FieldVisitor& v) override;

private:
  void Status(const std::string& text);

  engine::Ref<engine::Text> m_status;
  engine::Ref<ZRButtonScale> m_grayButton;
  engine::Ref<ZRImageGray> m_grayImage;
  std::vector<Piece> m_pieces;
  engine::Ref<engine::RectTransform> m_focusFrame;
  std::vector<engine::Ref<engine::GameObject>> m_focusables;
  int m_focus = -1;
  engine::Ref<engine::GameObject> m_keyPressed;  // pressed by the keyboard, until the key lifts

  void PlaceFocusFrame();
  void KeyPress(bool down);
};

void RegisterWidgetGallery(engine::TypeRegistry& registry);

}  // namespace Zarn
