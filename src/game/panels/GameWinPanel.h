#pragma once
// GameWinPanel: the view of the win panel (UI id 3, template "GameWinPanel"), which covers a
// won level and offers home (level select), the next level and replay. It carries the level's
// win picture, a box where the rectangle advertisement is placed and the sound it plays.
//
// Content: {"type": "GameWinPanel", "HomeBtn": {"ref": 6, "component": "ZRButtonScale"},
//           "NextBtn": {...}, "ResetBtn": {...}, "AdsBox": {"ref": 8, "component": "RectTransform"},
//           "TagImg": {"ref": 3, "component": "Image"}, "audioClip": "Audio/win",
//           "AllDoneTxt": {"ref": 9}}
// The template's root also carries a RectAdsCtrl, which hides the rectangle advertisement
// while a hint or answer panel is up and asks for it back when that panel hides.
// AllDoneTxt (optional) is shown instead of the usual heading after the last level: the
// player has finished every level there is so far.
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/ZRUIBaseView.h"
#include "ui/widgets/ZRButtonScale.h"

namespace engine {
class GameObject;
}

namespace Zarn {

class GameWinPanel : public ZRUIBaseView {
public:
  engine::Ref<ZRButtonScale> HomeBtn;             // back to level select
  engine::Ref<ZRButtonScale> NextBtn;             // the next level
  engine::Ref<ZRButtonScale> ResetBtn;            // play the level again
  engine::Ref<engine::RectTransform> AdsBox;      // where the rectangle advertisement goes
  engine::Ref<engine::Image> TagImg;              // the level's win picture; disabled without one
  engine::AssetRef<engine::AudioClip> audioClip;  // played once each time the panel shows
  engine::Ref<engine::GameObject> TitleTxt;       // the usual heading
  engine::Ref<engine::GameObject> AllDoneTxt;     // shown instead after the last level

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
