#pragma once
// GameLosePanel: the view of the lose panel (UI id 4, template "GameLosePanel"), which covers
// a failed level and offers home (level select), retry and help (the hint, or the answer once
// unlocked). It carries the level's failure picture, a box where the rectangle advertisement
// is placed and the sound it plays. After the HUD is gone, the hint, answer and settings
// panels stand inside it. The template's root also carries a RectAdsCtrl, which hides the
// rectangle advertisement while a hint or answer panel is up and asks for it back afterwards.
//
// Content: {"type": "GameLosePanel", "HomeBtn": {"ref": 6, "component": "ZRButtonScale"},
//           "ResetBtn": {...}, "TipBtn": {"ref": 7, "component": "Button"},
//           "AdsBox": {"ref": 8, "component": "RectTransform"},
//           "TagImg": {"ref": 3, "component": "Image"}, "audioClip": "Audio/lose"}
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace Zarn {

class GameLosePanel : public ZRUIBaseView {
public:
  engine::Ref<ZRButtonScale> HomeBtn;         // back to level select
  engine::Ref<ZRButtonScale> ResetBtn;        // retry the level
  engine::Ref<engine::Button> TipBtn;         // the hint, or the answer
  engine::Ref<engine::RectTransform> AdsBox;  // where the rectangle advertisement goes
  engine::Ref<engine::Image> TagImg;          // the level's failure picture; disabled without one
  engine::AssetRef<engine::AudioClip> audioClip;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
