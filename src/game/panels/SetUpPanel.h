#pragma once
// SetUpPanel: the view of the settings panel (UI id 7, template "SetUpPanel"), the in-level
// menu behind the HUD's menu button: volume slider with the mute indicator, replay, home,
// help (the guide), the hint-or-answer button and a rate button. Like the hint panel it stands
// inside the HUD and asks to be adopted on its first showing.
//
// Content: {"type": "SetUpPanel", "Box": {"ref": 2, "component": "RectTransform"},
//           "RateBtn": {"ref": 3, "component": "Button"},
//           "SoundToggle": {"ref": 4, "component": "ZRButtonToggle"},
//           "SoundSlider": {"ref": 5, "component": "Slider"},
//           "ReplayBtn": {"ref": 6, "component": "ZRButtonScale"}, "HomeBtn": {...},
//           "HelpBtn": {...}, "AnswerBtn": {...}}
// The toggle only shows the state (its disabled picture means muted): the template makes it
// not interactable, so a tap on it cannot show a state the volume does not have.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"
#include "ui/widgets/ZRButtonToggle.h"

namespace Zarn {

class SetUpPanel : public ZRUIBaseView {
public:
  engine::Ref<engine::RectTransform> Box;  // the body that pops in
  engine::Ref<engine::Button> RateBtn;
  engine::Ref<ZRButtonToggle> SoundToggle;  // mute indicator
  engine::Ref<engine::Slider> SoundSlider;  // volume, 0 to 1
  engine::Ref<ZRButtonScale> ReplayBtn;
  engine::Ref<ZRButtonScale> HomeBtn;
  engine::Ref<ZRButtonScale> HelpBtn;
  engine::Ref<ZRButtonScale> AnswerBtn;

  void Show() override;
  // Going to the background saves a volume change not saved yet: the process may be ended.
  void OnApplicationPause(bool paused) override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
