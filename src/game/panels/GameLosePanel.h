#pragma once
// GameLosePanel: the view of the lose panel (UI id 4, template "GameLosePanel").
//
// PLACEHOLDER until the full lose panel is built: a picture and one button, ResetBtn
// ("LoseReplayBtn"), that plays the level again. The full panel adds the home button, the hint
// button with its rewarded-video flow, the rectangle advertisement in its own box (hidden
// while the hint or answer panel is up and back on "ShowRectADS"), the interstitial
// advertisement and hides the banner when it shows.
//
// Content: {"type": "GameLosePanel", "ResetBtn": {"ref": 4, "component": "ZRButtonScale"},
//           "TagImg": {"ref": 3, "component": "Image"}, "audioClip": "Audio/lose"}
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Image.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace Zarn {

class GameLosePanel : public ZRUIBaseView {
public:
  engine::Ref<ZRButtonScale> ResetBtn;
  engine::Ref<engine::Image> TagImg;  // the level's failure picture; the template's own without one
  engine::AssetRef<engine::AudioClip> audioClip;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
