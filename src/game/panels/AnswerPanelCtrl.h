#pragma once
// AnswerPanelCtrl: the controller of the answer panel (UI id 6).
//
// Each showing fetches the current level's pages (the AnswerCfg group of its AnswerID, in
// table order), sets the page buttons, shows the page m_page (its picture and its caption in
// the player's language, else "en") and pops the body in. m_page is set to 0 only when the
// panel is created, so within one HUD's life the panel reopens on the page it was left on.
// Page buttons: none for a walkthrough of one page; on the first page only "next", on the last
// only "previous", both in between. Paging clamps the page into the walkthrough.
//
// A level without pages shows noPageTxt and no picture, caption or page button.
#include <cstdint>
#include <vector>

#include "data/tables/TipVoCfgMgr.h"
#include "game/panels/AnswerPanel.h"
#include "ui/ZRUICtrlTemplate.h"

namespace Zarn {

class AnswerPanelCtrl : public ZRUICtrlTemplate<AnswerPanel> {
public:
  explicit AnswerPanelCtrl(ZRUIVo uivo) : ZRUICtrlTemplate<AnswerPanel>(std::move(uivo)) {}

  std::int32_t Page() const { return m_page; }
  const std::vector<AnswerVo>& Pages() const { return m_Lists; }

  void updatePageBtn();
  void updateTip();
  void onClickNextBtn();
  void onClickPreBtn();

protected:
  void created() override;
  void showed() override;
  void hided() override;
  void destoryed() override;

private:
  std::int32_t m_page = 0;
  std::vector<AnswerVo> m_Lists;
  bool m_open = false;  // shown and not hidden since: a second show does not pop again
};

}  // namespace Zarn
