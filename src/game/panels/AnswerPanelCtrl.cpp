/*
 * Pages through the walkthrough of the current level. showed copies the level's pages into
 * m_Lists, and the two buttons then only move m_page. After each move updatePageBtn must run
 * before updateTip, because it brings the index back into range and the tip is drawn from it.
 */
#include "game/panels/AnswerPanelCtrl.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelManager.h"
#include "game/level/QNHelpUtils.h"
#include "game/panels/PanelHelpers.h"

namespace Zarn {
namespace {

void SetButtonShown(ZRButtonScale* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void AnswerPanelCtrl::created() {
  // The page is reset here and not in showed, so a panel hidden and shown again resumes where it
  // was.
  m_page = 0;
  AnswerPanel* view = View();
  if (ZRButtonScale* next = view->NextBtn.get())
    next->onClick().AddListener(std::function<void()>([this] { onClickNextBtn(); }));
  if (ZRButtonScale* pre = view->PreBtn.get())
    pre->onClick().AddListener(std::function<void()>([this] { onClickPreBtn(); }));
}

void AnswerPanelCtrl::showed() {
  // A repeated call while the panel is open does nothing; hided and destoryed clear the flag, so
  // the next showing loads the pages again.
  if (std::exchange(m_open, true)) return;
  const LevelVo* level = LevelManager::SP().CurLevelVo();
  // No level or no group both end as an empty list, which shows the "no page" object. Only a level
  // without pages is logged.
  const auto* pages = level ? AnswerVoCfgMgr::SP().GetGroup(level->AnswerID) : nullptr;
  m_Lists = pages ? *pages : std::vector<AnswerVo>{};
  if (level && m_Lists.empty())
    engine::LogWarning("AnswerPanel: level " + level->ID + " (AnswerID " + std::to_string(level->AnswerID) +
                       ") has no page in Configs/AnswerCfg");
  updatePageBtn();
  updateTip();
  PopInPanel(View()->Box.get());
}

void AnswerPanelCtrl::hided() { m_open = false; }

void AnswerPanelCtrl::destoryed() {
  m_open = false;
  m_Lists.clear();
}

void AnswerPanelCtrl::updatePageBtn() {
  AnswerPanel* view = View();
  const auto n = static_cast<std::int32_t>(m_Lists.size());
  bool next = false, pre = false;
  // m_page is left alone here, so updateTip limits the index itself.
  if (n < 2) {
    // One page (or none) has nowhere to go.
  } else if (m_page <= 0) {
    m_page = 0;
    next = true;
  } else if (m_page < n - 1) {
    next = pre = true;
  } else {
    // An index left by a longer walkthrough is pulled back too: with 3 pages, 5 becomes 2, the
    // last.
    m_page = n - 1;
    pre = true;
  }
  SetButtonShown(view->NextBtn.get(), next);
  SetButtonShown(view->PreBtn.get(), pre);
  if (engine::Text* pageTxt = view->PageTxt.get()) {
    pageTxt->gameObject()->SetActive(n > 1);
    // The index counts from 0 and the label from 1, so index 0 of 3 reads "1 / 3".
    pageTxt->setText(std::to_string(m_page + 1) + " / " + std::to_string(n));
  }
}

void AnswerPanelCtrl::updateTip() {
  AnswerPanel* view = View();
  const bool any = !m_Lists.empty();
  if (engine::GameObject* none = view->noPageTxt.get()) none->SetActive(!any);
  // One page with a walkthrough of one page keeps a page index a longer one left behind.
  const std::size_t index = any ? std::min<std::size_t>(std::size_t(std::max(m_page, 0)), m_Lists.size() - 1) : 0;
  if (engine::Image* image = view->TipImg.get()) {
    image->gameObject()->SetActive(any);
    if (any) {
      auto sprite = engine::Resources::Load<engine::Sprite>(m_Lists[index].TipImg);
      if (!sprite) engine::LogWarning("AnswerPanel: no picture \"" + m_Lists[index].TipImg + "\"");
      // A failed load sets a null sprite, so the previous page's picture does not stay under the
      // new caption.
      image->setSprite(std::move(sprite));
    }
  }
  if (engine::Text* text = view->TipText.get()) {
    text->gameObject()->SetActive(any);
    if (any) {
      const std::string language = QNHelpUtils::SystemLanguage();
      const AnswerVo& page = m_Lists[index];
      text->setText(page.GetLang(language));
      // The text is marked with the device language only if this page has an entry for it,
      // otherwise with "en".
      text->setLanguage(page.LangTxt.count(language) ? language : "en");
    }
  }
}

void AnswerPanelCtrl::onClickNextBtn() {
  // May step past the last page; updatePageBtn corrects that before the tip is drawn.
  ++m_page;
  updatePageBtn();
  updateTip();
}

void AnswerPanelCtrl::onClickPreBtn() {
  --m_page;
  updatePageBtn();
  updateTip();
}

}  // namespace Zarn
