#pragma once
// SetUpPanelCtrl: the controller of the settings panel (UI id 7).
//
// Each showing puts the slider at the stored volume (SoundVolume / 100) and the indicator at
// the stored mute state, and pops the body in. Moving the slider sets m_volume (value x 100,
// truncated), the music and sound volume, the indicator (muted at 0) and the progress'
// SoundVolume and IsSound at once, and marks a save due; the save is asked for once, when the
// panel hides or is destroyed, so a drag writes the save file once. Destroyed, or with the app
// sent to the background, the panel saves at once rather than at the end of a frame that may
// never come (the level's scene is going, the process may be ended): a volume set just before
// is not lost.
// Buttons: replay (the level again, as a replay), home (the welcome screen), help (the guide,
// "ZRUIShow" [9]), answer (the help ladder: the answer panel once unlocked, else a rewarded
// video whose full watch unlocks the hint or, after it, the answer; this panel then closes
// behind the panel it opened), rate (nothing here: the button's channel link makes it open the
// channel's store page, which differs per store).
#include <cstdint>
#include <string_view>

#include "frame/ZRValue.h"
#include "game/panels/SetUpPanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class SetUpPanelCtrl : public ZRUICtrlTemplate<SetUpPanel> {
public:
  static constexpr const char* kWelcomeScene = "Welcome";

  explicit SetUpPanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<SetUpPanel>(std::move(uivo)) {}

  bool SoundDirty() const { return m_soundDirty; }
  std::int32_t Volume() const { return m_volume; }

  void onSoundValueChanged(float value);
  // Writes a due volume change to the save file now (the app goes to the background).
  void SaveNow();
  void onClickReplay();
  void onClickHome();
  void onClickHelp();
  void onClickAnswer();
  void onClickRate();
  // The rewarded video's outcome: [bool watched].
  void onTipHandle(std::string_view tag, const ZREventArgs& args);

protected:
  void created() override;
  void showed() override;
  void hided() override;
  void destoryed() override;

private:
  void saveIfDirty(bool now);

  bool m_soundDirty = false;
  std::int32_t m_volume = 0;
  bool m_leaving = false;  // replay or home was tapped: the level is going
  bool m_open = false;     // shown and not hidden since: a second show does not pop again
};

}  // namespace Zarn
