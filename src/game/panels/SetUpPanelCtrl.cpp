/*
 * Runs the settings panel: created wires the widgets once, showed sets them from the stored
 * progress, and the handlers act on the player's input. A slider move takes effect at once but
 * only marks a save as due; hiding, destroying or pausing then passes through saveIfDirty, which
 * asks for the save. Two flags guard the flow: m_open against a repeated show, m_leaving against
 * further taps once the level is being left.
 */
#include "game/panels/SetUpPanelCtrl.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "audio/ZRAudioManager.h"
#include "data/QNUserDataManager.h"
#include "engine/core/GameObject.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRDirector.h"
#include "frame/ZRExecuteMgr.h"
#include "game/level/LevelManager.h"
#include "game/panels/PanelHelpers.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"

namespace Zarn {

void SetUpPanelCtrl::created() {
  SetUpPanel* view = View();
  if (engine::Slider* slider = view->SoundSlider.get())
    slider->onValueChanged().AddListener([this](const engine::CallArgument& value) {
      // The event carries a variant; a value that is not a float is ignored.
      if (const float* v = std::get_if<float>(&value)) onSoundValueChanged(*v);
    });
  auto click = [](const engine::Ref<ZRButtonScale>& button, auto fn) {
    if (ZRButtonScale* b = button.get()) b->onClick().AddListener(std::function<void()>(fn));
  };
  click(view->ReplayBtn, [this] { onClickReplay(); });
  click(view->HomeBtn, [this] { onClickHome(); });
  click(view->HelpBtn, [this] { onClickHelp(); });
  click(view->AnswerBtn, [this] { onClickAnswer(); });
  if (engine::Button* rate = view->RateBtn.get())
    rate->onClick().AddListener(std::function<void()>([this] { onClickRate(); }));
}

void SetUpPanelCtrl::showed() {
  // A second show while open must stop here, as the lines below would clear a volume change still
  // waiting to be saved and let a leaving panel take taps again.
  if (std::exchange(m_open, true)) return;
  SetUpPanel* view = View();
  m_soundDirty = false;
  m_leaving = false;
  const QNUserDataManager& progress = QNUserDataManager::SP();
  m_volume = progress.SoundVolume();
  if (ZRButtonToggle* toggle = view->SoundToggle.get()) toggle->setIsDisable(progress.IsSound());
  // Placing the slider at the stored volume is not a change by the player: the audio already
  // plays at that volume, and a save now would only rewrite what is stored.
  if (engine::Slider* slider = view->SoundSlider.get()) slider->SetValueWithoutNotify(float(m_volume) / 100.f);
  PopInPanel(view->Box.get());
}

void SetUpPanelCtrl::hided() {
  m_open = false;
  saveIfDirty(false);
}

void SetUpPanelCtrl::destoryed() {
  m_open = false;
  saveIfDirty(true);
}

void SetUpPanelCtrl::SaveNow() { saveIfDirty(true); }

void SetUpPanelCtrl::saveIfDirty(bool now) {
  // Reading the flag also clears it, so a long drag leads to one save, and a hide without any
  // change to none.
  if (!std::exchange(m_soundDirty, false)) return;
  if (now)
    ZRExecuteMgr::SP().ExecuteImmediateHandler(QNExecuteTag::SaveUserData);
  else
    ZRExecuteMgr::SP().ExecuteHandler(QNExecuteTag::SaveUserData);
}

void SetUpPanelCtrl::onSoundValueChanged(float value) {
  m_soundDirty = true;
  // The cast drops the fraction: 0.255 gives 25, and 0.009 gives 0, which the indicator below
  // shows as muted.
  m_volume = std::int32_t(value * 100.f);
  if (ZRAudioManager* audio = ZRAudioManager::TrySP()) {
    audio->SetMusicVolume(m_volume);
    // The indicator says muted at 0; sound effects that kept playing would contradict it.
    audio->SetSoundVolume(m_volume);
  }
  // Audio and progress are updated even without a loaded view; the indicator alone needs one.
  if (IsUILoaded())
    if (ZRButtonToggle* toggle = View()->SoundToggle.get()) toggle->setIsDisable(m_volume <= 0);
  QNUserDataManager::SP().SoundVolume(m_volume);
}

void SetUpPanelCtrl::onClickReplay() {
  // Replay and home share this flag, so whichever is tapped first wins and a later tap on either
  // does nothing until the panel is shown anew.
  if (std::exchange(m_leaving, true)) return;
  // The mark is set before the reset, while the current id still names the level being replayed.
  // With an empty id nothing is marked, yet the reset still runs.
  if (const std::string& id = CurLevelID(); !id.empty()) QNUserDataManager::SP().setIsReplay(id, true);
  // The panel goes with the level's HUD.
  LevelManager::SP().ResetLevel();
}

void SetUpPanelCtrl::onClickHome() {
  if (std::exchange(m_leaving, true)) return;
  ZRDirector::SP().LoadScene(kWelcomeScene);
}

void SetUpPanelCtrl::onClickHelp() { SendPanelEvent(ZRUIEvent::UIShow, {QNUIConfig::GuidePanel}); }

void SetUpPanelCtrl::onClickRate() {}

void SetUpPanelCtrl::onClickAnswer() {
  const std::optional<UserLevelData> data = CurLevelData();
  // Without a progress record there is nothing to unlock.
  if (!data || m_leaving) return;
  // An unlocked answer costs no video. With the hint alone unlocked, the code goes on to the
  // video, whose reward is then the answer.
  if (data->IsAnswer) {
    SendPanelEvent(ZRUIEvent::UIShow, {QNUIConfig::AnswerPanel});
    SendPanelEvent(ZRUIEvent::UIHide, {QNUIConfig::SetUpPanel});
    return;
  }
  RequestRewardedVideo([this](std::string_view tag, const ZREventArgs& args) { onTipHandle(tag, args); });
}

void SetUpPanelCtrl::onTipHandle(std::string_view, const ZREventArgs& args) {
  if (args.empty() || !args[0].As<bool>(false)) return;
  // UnlockNextHelp both unlocks and names the panel to open. On 0 nothing was unlocked, so this
  // panel stays where it is.
  const int panel = UnlockNextHelp();
  if (!panel) return;
  SendPanelEvent(ZRUIEvent::UIShow, {panel});
  SendPanelEvent(ZRUIEvent::UIHide, {QNUIConfig::SetUpPanel});
}

}  // namespace Zarn
