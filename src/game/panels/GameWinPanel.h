#pragma once
// GameWinPanel: the view of the win panel (UI id 3, template "GameWinPanel").
//
// PLACEHOLDER until the full win panel is built: a picture and one button, NextBtn
// ("WinNextBtn"), that leads on to the next level. The full panel adds the home and replay
// buttons, the rectangle advertisement in its own box, the interstitial advertisement and
// hides the banner when it shows.
//
// Content: {"type": "GameWinPanel", "NextBtn": {"ref": 4, "component": "ZRButtonScale"},
//           "TagImg": {"ref": 3, "component": "Image"}, "audioClip": "Audio/win"}
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Image.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace Zarn {

class GameWinPanel : public ZRUIBaseView {
public:
  engine::Ref<ZRButtonScale> NextBtn;
  engine::Ref<engine::Image> TagImg;  // the level's win picture; the template's own without one
  engine::AssetRef<engine::AudioClip> audioClip;  // played once each time the panel shows

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
