/*
 * Builds the achievements screen once, in Start: the table rows are dealt out in order to cells
 * made from one template, parented to pages made from another. Each cell takes its gained state
 * from the player's progress at that moment, and nothing here refreshes it later. With the pages
 * in place the page view is started, and from then on Update keeps the arrows in step with it.
 */
#include "game/screens/AchievementScene.h"

#include "data/QNUserDataManager.h"
#include "data/tables/AchievementVoCfgMgr.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/RectTransform.h"
#include "frame/ZRDirector.h"
#include "game/level/QNHelpUtils.h"
#include "sdk/QNADSManager.h"

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kAchievementScenePageReset =
    engine::RegisterReset("Zarn::AchievementScene page", engine::ResetStage::Game, [] { AchievementScene::m_Page = 0; });

void AchievementScene::Start() {
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  ZRPageView* view = m_PageView.get();
  std::shared_ptr<engine::Template> pageTmpl = m_PageTemplate.get();
  std::shared_ptr<engine::Template> itemTmpl = m_ItemTemplate.get();
  if (!view || !view->content() || !pageTmpl || !itemTmpl) {
    engine::LogError("AchievementScene on '" + gameObject()->name() +
                     "': m_PageView (with content), m_PageTemplate and m_ItemTemplate must be set");
    return;
  }
  // The fallback also keeps the page count below from dividing by zero. With 30 rows and 12 to a
  // page, (30 + 11) / 12 makes 3 pages, and the last one holds rows 24 to 29.
  const int perPage = m_Num > 0 ? m_Num : 12;
  const AchievementVoCfgMgr::Group& rows = AchievementVoCfgMgr::SP().AchievementVoLists();
  const int n = int(rows.size());
  // The page view needs a page to open, so an empty table still makes one (empty) page.
  m_pages = n == 0 ? 1 : (n + perPage - 1) / perPage;
  const QNUserDataManager& progress = QNUserDataManager::SP();
  const std::string lang = QNHelpUtils::SystemLanguage();
  m_Items.clear();
  for (int p = 0; p < m_pages; ++p) {
    engine::GameObject* page = engine::Instantiate(*pageTmpl, view->content(), false);
    if (!page) return;
    page->setName("AchievementPage_" + std::to_string(p));
    // The pages stand side by side, one page width apart, on a content as wide as all of them.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(page->transform())) {
      // The width comes from the page just made. At 700 wide, page 2 stands at x 1400 and widens
      // the content to 2100.
      const float width = rt->sizeDelta().x;
      rt->setAnchoredPosition({width * float(p), rt->anchoredPosition().y});
      view->content()->setSizeDelta({width * float(p + 1), view->content()->sizeDelta().y});
    }
    for (int k = p * perPage; k < std::min(n, (p + 1) * perPage); ++k) {
      const AchievementVo& row = *rows[std::size_t(k)];
      engine::GameObject* cell = engine::Instantiate(*itemTmpl, page->transform(), false);
      if (!cell) return;
      AchievementItem* item = cell->GetComponent<AchievementItem>();
      if (!item) {
        engine::LogError("AchievementScene: the item template '" + m_ItemTemplate.path() + "' carries no AchievementItem");
        // The cell already hangs on the page, so it has to be removed. Returning here also skips
        // view->Init.
        engine::Destroy(cell);
        return;
      }
      cell->setName(kItemNamePrefix + std::to_string(row.ID));
      // An empty path is how a cell is told that it is locked; the name is written either way.
      item->SetAchievementImage(progress.IsAchievement(row.ID) ? row.Path : std::string());
      item->SetName(row.GetLang(lang));
      m_Items.emplace_back(item);
    }
  }
  // Comes last, when the pages exist and the content has its full width.
  view->Init(m_Page);
}

void AchievementScene::Update() {
  const ZRPageView* view = m_PageView.get();
  if (!view) return;
  // Update runs every frame, so SetActive is called only when the state really changes.
  auto show = [](const engine::Ref<ZRButtonScale>& button, bool on) {
    if (ZRButtonScale* b = button.get(); b && b->gameObject()->activeSelf() != on) b->gameObject()->SetActive(on);
  };
  show(m_PreBtn, view->HasPrevPage());
  show(m_NextBtn, view->HasNextPage());
}

void AchievementScene::ClickBack() { ZRDirector::SP().LoadScene("StageScene"); }

void AchievementScene::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("m_PageTemplate", m_PageTemplate);
  v.Field("m_ItemTemplate", m_ItemTemplate);
  v.Field("m_PageView", m_PageView);
  v.Field("m_PreBtn", m_PreBtn);
  v.Field("m_NextBtn", m_NextBtn);
  v.Field("m_Num", m_Num);
}

}  // namespace Zarn
