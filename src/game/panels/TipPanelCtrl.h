#pragma once
// TipPanelCtrl: the controller of the hint panel (UI id 8).
//
// A level's help moves one way: nothing, hint unlocked, hint and answer unlocked. Each
// showing reads the current level's progress and shows, for those three states:
//   nothing            the unlock-hint button; the unlock-answer button grey and inert
//   hint               the hint text (TipCfg row of the level's AnswerID, in the player's
//                      language, else "en") and the live unlock-answer button
//   hint and answer    the hint text and the show-answer button
// then pops its body in. A fully watched video behind the unlock-hint button unlocks the hint
// and shows it in place; one behind the unlock-answer button unlocks the answer (reported to
// analytics as completed, an early close as failed) and, like the show-answer button, hides
// this panel and opens the answer panel ("ZRUIHide" [8], "ZRUIShow" [6]).
//
// A level whose AnswerID has no hint row or no answer page cannot give help: the panel says
// so (noTipTxt) and offers no button that would cost the player a video for nothing.
#include <string_view>

#include "frame/ZRValue.h"
#include "game/panels/TipPanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class TipPanelCtrl : public ZRUICtrlTemplate<TipPanel> {
public:
  // The mission name of the answer unlock in analytics, and the cause of an early close.
  static constexpr const char* kVideoMission = "观看视频";
  static constexpr const char* kVideoNotFinished = "未看完视频";

  explicit TipPanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<TipPanel>(std::move(uivo)) {}

  void updateTip(bool isTip, int answerID);
  void banAnswerBtn(bool isTip);
  void updateAnswer(bool isAnswer);

  void onClickGetTip();
  void onTipHandle(std::string_view tag, const ZREventArgs& args);
  void onClickGetAnswer();
  void onAnswerHandle(std::string_view tag, const ZREventArgs& args);
  void onShowAnswer();

  // Whether the level's AnswerID has both its hint row and at least one answer page.
  static bool HasHelp(int answerID);

protected:
  void created() override;
  void showed() override;
  void hided() override;
  void destoryed() override;

private:
  bool m_open = false;  // shown and not hidden since: a second show does not pop again
};

}  // namespace Zarn
