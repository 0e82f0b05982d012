#pragma once
// BagItemPanel: the view of the item detail panel (UI id 5, template "BagItemPanel"), which
// announces one picked-up item at a time with its picture and a sound.
//
// The panel stands inside the HUD, not on the UI canvas: the first time it shows it asks the
// HUD to adopt it ("QNUI_GameUI_AddChild" [view]); afterwards showing only activates it.
//
// Content: {"type": "BagItemPanel", "box": {"ref": 2, "component": "RectTransform"},
//           "itemImg": {"ref": 3, "component": "Image"},
//           "okBtn": {"ref": 4, "component": "Button"}, "audioClip": "Audio/pickup"}
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ZRUIBaseView.h"

namespace Zarn {

class BagItemPanel : public ZRUIBaseView {
public:
  engine::Ref<engine::RectTransform> box;  // the body that pops up
  engine::Ref<engine::Image> itemImg;
  engine::Ref<engine::Button> okBtn;
  engine::AssetRef<engine::AudioClip> audioClip;  // played each time the panel shows

  void Show() override;
  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
