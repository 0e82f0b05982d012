/*
 * Runs the hint panel, which sells a level's hint and then its answer for rewarded videos. Each
 * showing reads the level and its progress and sets text and buttons through updateTip and
 * updateAnswer. A click asks for a video; its handler later checks the outcome, records the unlock
 * in the user data and refreshes the same widgets by the same two methods. Handlers can run when
 * the view is no longer loaded, so they test IsUILoaded before touching it.
 */
#include "game/panels/TipPanelCtrl.h"

#include <functional>
#include <optional>

#include "data/QNUserDataManager.h"
#include "data/tables/TipVoCfgMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/level/QNHelpUtils.h"
#include "game/panels/PanelHelpers.h"
#include "sdk/QNAnalysis.h"
#include "ui/QNUIConfig.h"
#include "ui/ZRUIEvent.h"
#include "ui/widgets/ZRImageGray.h"

namespace Zarn {
namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
void SetShown(ZRButtonScale* button, bool shown) {
  // The whole object is switched, not the button component, so its pictures and label go with it.
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

// A hint row alone is not enough: the second video would then unlock an answer with no page to
// show. The group may be null or empty, and both count as no help.
bool TipPanelCtrl::HasHelp(int answerID) {
  const auto* pages = AnswerVoCfgMgr::SP().GetGroup(answerID);
  return TipVoCfgMgr::SP().Has(answerID) && pages && !pages->empty();
}

void TipPanelCtrl::created() {
  TipPanel* view = View();
  auto click = [](const engine::Ref<ZRButtonScale>& button, auto fn) {
    if (ZRButtonScale* b = button.get()) b->onClick().AddListener(std::function<void()>(fn));
  };
  click(view->getTipBtn, [this] { onClickGetTip(); });
  click(view->getAnswerBtn, [this] { onClickGetAnswer(); });
  click(view->showAnswerBtn, [this] { onShowAnswer(); });
}

void TipPanelCtrl::showed() {
  // A panel already on screen (a second tap on whatever opened it) stays as it is.
  if (std::exchange(m_open, true)) return;
  TipPanel* view = View();
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  const std::optional<UserLevelData> data = CurLevelData();
  const bool isTip = data && data->IsTip;
  const bool isAnswer = data && data->IsAnswer;
  // True only with a current level, which is why level is used below without another null check.
  // Without a level the panel shows the no-hint state but logs no warning.
  const bool hasHelp = level && HasHelp(level->AnswerID);
  if (level && !hasHelp)
    engine::LogWarning("TipPanel: level " + level->ID + " (AnswerID " + std::to_string(level->AnswerID) +
                       ") has no row in Configs/TipCfg or no page in Configs/AnswerCfg");
  SetShown(view->noTipTxt.get(), !hasHelp);
  if (hasHelp) {
    updateTip(isTip, level->AnswerID);
    updateAnswer(isAnswer);
  } else {
    // Nothing to buy and no stale text of another level.
    if (engine::Text* text = view->tipTxt.get()) text->setText({});
    SetShown(view->tipBox.get(), false);
    SetShown(view->getTipBtn.get(), false);
    SetShown(view->getAnswerBtn.get(), false);
    SetShown(view->showAnswerBtn.get(), false);
  }
  PopInPanel(view->box.get());
}

// Unless the flag is cleared, the next showing would return at once and keep the widgets of the
// earlier level or progress.
void TipPanelCtrl::hided() { m_open = false; }

void TipPanelCtrl::destoryed() { m_open = false; }

void TipPanelCtrl::updateTip(bool isTip, int answerID) {
  TipPanel* view = View();
  // While the hint is locked the text is left untouched; the box that holds it is hidden below, so
  // nothing old can be read.
  if (isTip) {
    const TipVo* row = TipVoCfgMgr::SP().GetConfig(answerID);
    if (engine::Text* text = view->tipTxt.get()) {
      const std::string language = QNHelpUtils::SystemLanguage();
      // A missing row gives an empty text with the "en" font instead of a failure.
      text->setText(row ? row->GetLang(language) : std::string());
      // The font follows the text's language; a row without it shows its "en" text.
      text->setLanguage(row && row->LangTxt.count(language) ? language : "en");
    }
  }
  SetShown(view->tipBox.get(), isTip);
  SetShown(view->getTipBtn.get(), !isTip);
  banAnswerBtn(isTip);
}

// updateTip calls this on showing and again after the hint's video, so the answer button becomes
// usable in the same moment the hint appears.
void TipPanelCtrl::banAnswerBtn(bool isTip) {
  ZRButtonScale* button = View()->getAnswerBtn.get();
  if (!button) return;
  button->setInteractable(isTip);
  for (ZRImageGray* gray : button->gameObject()->GetComponentsInChildren<ZRImageGray>(false)) gray->setIsGray(!isTip);
}

// The two answer buttons exclude each other: exactly one of them is set visible, buying before the
// unlock and showing after it.
void TipPanelCtrl::updateAnswer(bool isAnswer) {
  TipPanel* view = View();
  SetShown(view->getAnswerBtn.get(), !isAnswer);
  SetShown(view->showAnswerBtn.get(), isAnswer);
}

void TipPanelCtrl::onClickGetTip() {
  // The kind is named outright, so the reward stays the hint whatever the level's next missing
  // help would be.
  RequestRewardedVideo([this](std::string_view tag, const ZREventArgs& args) { onTipHandle(tag, args); },
                       QNRewardKind::Tip);
}

void TipPanelCtrl::onTipHandle(std::string_view, const ZREventArgs& args) {
  if (args.empty() || !args[0].As<bool>(false)) return;
  // The level is read when the video ends, not when the button was tapped. Without a level or
  // progress record the reward unlocks nothing.
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  if (!level || !CurLevelData()) return;
  QNUserDataManager::SP().ChangeLevelDataTip(level->ID);
  if (IsUILoaded()) updateTip(true, level->AnswerID);
}

void TipPanelCtrl::onClickGetAnswer() {
  // With no loaded view there is no button to ask, and the request goes out.
  ZRButtonScale* button = IsUILoaded() ? View()->getAnswerBtn.get() : nullptr;
  // The button is inert until the hint is unlocked; a click sent to it anyway buys nothing.
  if (button && !button->interactable()) return;
  RequestRewardedVideo([this](std::string_view tag, const ZREventArgs& args) { onAnswerHandle(tag, args); },
                       QNRewardKind::Answer);
}

void TipPanelCtrl::onAnswerHandle(std::string_view, const ZREventArgs& args) {
  if (args.empty() || !args[0].As<bool>(false)) {
    QNAnalysis::onFaild(kVideoMission, kVideoNotFinished);
    return;
  }
  // Reported before the level is checked, so a fully watched video counts as completed even if
  // nothing can be unlocked.
  QNAnalysis::onCompleted(kVideoMission);
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  if (!level || !CurLevelData()) return;
  QNUserDataManager::SP().ChangeLevelDataAnswer(level->ID);
  if (IsUILoaded()) updateAnswer(true);
  // The answer opens even when the view has gone, since this step only sends events.
  onShowAnswer();
}

void TipPanelCtrl::onShowAnswer() {
  SendPanelEvent(ZRUIEvent::UIHide, {QNUIConfig::TipPanel});
  SendPanelEvent(ZRUIEvent::UIShow, {QNUIConfig::AnswerPanel});
}

}  // namespace Zarn
