#pragma once
// Welcome: the title screen. Start leads to the level select ("StageScene"), ClickOpen replays
// the first-run intro, the sound switch mutes and unmutes, and on channels with a game center
// ClickOppoMore opens its page of more games. The banner advertisement is hidden here.
//
// The game center is the native SDK's (its other-SDK plug-in); without one (no SDK system, as
// on the desktop) ClickOppoMore logs and does nothing, which is why the scene keeps that button
// hidden unless a channel shows it.
//
// The title also makes the achievement pop-up when none exists (AchievementCard::EnsureLayout).
//
// Sound: muting stores IsSound and sets music and sounds to 0; unmuting always restores 60,
// whatever the settings slider had set. On entry the switch shows the stored state (setting
// it from code fires only its value event), so the scene binds the switch's click, not its
// value event, to onClickSound.
//
// Content: {"type": "Welcome", "m_SoundToggle": {"ref": 9, "component": "ZRButtonToggle"}};
// buttons bind "ClickStart", "ClickOpen", "ClickOppoMore"; the toggle's onClick binds
// "onClickSound".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/widgets/ZRButtonToggle.h"

namespace Zarn {

class Welcome : public engine::Component {
public:
  static constexpr const char* kStageScene = "StageScene";
  static constexpr const char* kIntroScene = "Level0";
  static constexpr int kSoundOnVolume = 60;

  engine::Ref<ZRButtonToggle> m_SoundToggle;

  void Start() override;
  void ClickStart();
  void ClickOpen();
  void onClickSound(bool muted);
  void ClickOppoMore();

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace Zarn
