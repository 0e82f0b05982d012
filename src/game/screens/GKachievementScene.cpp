/*
 * Shows a long achievement list on three reused page copies. Start makes the copies, initData puts
 * page pagenum on the middle one with its neighbours on either side, and updateUI draws the dots
 * and arrows. An arrow tap changes pagenum, starts the slide, rotates pagesCurIndex and refills
 * one copy, while `moving` blocks further taps until EndMove's wait is over. pagenum is the
 * achievement page and pagesCurIndex the copy that shows it, so the two must step together.
 */
#include "game/screens/GKachievementScene.h"

#include "data/tables/AchievementVoCfgMgr.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "frame/ZRDirector.h"
#include "sdk/QNADSManager.h"

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kAchievementPageReset =
    engine::RegisterReset("Zarn::GKachievementScene page", engine::ResetStage::Game, [] { GKachievementScene::pagenum = 0; });

// The listeners hold a Ref instead of a bare `this`, so a click after the scene object is gone
// finds null and does nothing. A failed copy returns early, before a page is filled or the dots
// are drawn.
void GKachievementScene::Start() {
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  engine::Ref<GKachievementScene> self(this);
  if (engine::Button* left = leftbutton.get()) left->onClick().AddListener([self] {
    if (GKachievementScene* s = self.get()) s->onClickLefttButton();
  });
  if (engine::Button* right = rightbutton.get()) right->onClick().AddListener([self] {
    if (GKachievementScene* s = self.get()) s->onClickRightButton();
  });
  std::shared_ptr<engine::Template> tmpl = page.get();
  if (!tmpl || !content) {
    engine::LogError("GKachievementScene on '" + gameObject()->name() + "': page and content must be set");
    return;
  }
  pages.clear();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* copy = engine::Instantiate(*tmpl, content.get(), false);
    if (!copy) return;
    copy->setName("GKPage_" + std::to_string(i));
    pages.emplace_back(copy->GetComponent<GKPage>());
  }
  initData();
  updateUI();
}

void GKachievementScene::initData() {
  if (GKScroolPanel* panel = script.get()) {
    panel->initData();
    panel->MoveToSon(1, 0.f);
  }
  pagesCurIndex = 1;
  // Copy p gets page p + pagenum - 1: with pagenum 4 the copies hold 3, 4 and 5. With pagenum 0
  // the first copy is asked for page -1, which fillPage turns down.
  for (int p = 0; p < 3; ++p) fillPage(p, p + pagenum - 1);
}

void GKachievementScene::fillPage(int physical, int achievementPage) {
  if (achievementPage < 0 || physical < 0 || physical >= int(pages.size())) return;
  GKPage* target = pages[std::size_t(physical)].get();
  if (!target) return;
  const int n = int(AchievementVoCfgMgr::SP().AchievementVoLists().size());
  for (int i = 0; i < pageItemCount && i < int(target->cells.size()); ++i) {
    GKCell* cell = target->cells[std::size_t(i)].get();
    if (!cell) continue;
    // With six cells a page, cell 3 of page 2 shows row 3 + 2 * 6 = 15.
    const int k = i + achievementPage * pageItemCount;
    // Cells past the end are switched off, not just skipped, because a reused copy still holds the
    // rows of its previous page.
    cell->gameObject()->SetActive(k < n);
    if (k < n) cell->initCell(k);
  }
}

void GKachievementScene::onClickRightButton() {
  if (moving) return;
  moving = true;
  pagenum += 1;
  // The panel needs the index of the copy now in the middle, so this runs before updatePageData
  // rotates it. pagenum is already changed by then, because updatePageData counts from the new
  // value.
  if (GKScroolPanel* panel = script.get()) panel->MoveNext(pagesCurIndex, moveDuration);
  updatePageData(true);
  updateUI();
  StartRoutine(EndMove(engine::Ref<GKachievementScene>(this), moveDuration), "GKachievementScene.movingOver");
}

void GKachievementScene::onClickLefttButton() {
  if (moving) return;
  moving = true;
  pagenum -= 1;
  if (GKScroolPanel* panel = script.get()) panel->MovePre(pagesCurIndex, moveDuration);
  updatePageData(false);
  updateUI();
  StartRoutine(EndMove(engine::Ref<GKachievementScene>(this), moveDuration), "GKachievementScene.movingOver");
}

// The Ref is taken by value so that the coroutine keeps its own handle across the wait; it is
// looked up afterwards, as the scene may have gone meanwhile.
engine::Routine GKachievementScene::EndMove(engine::Ref<GKachievementScene> self, float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (GKachievementScene* scene = self.get()) scene->movingOver();
}

void GKachievementScene::updatePageData(bool next) {
  const int d = next ? 1 : -1;
  pagesCurIndex = wrap(pagesCurIndex + d);
  // Going right from page 0, pagenum is already 1: the middle index moves from 1 to 2, and copy
  // wrap(3) = 0 is refilled with page 2.
  const int beyond = wrap(pagesCurIndex + d);
  if (pagenum + d < 0) return;
  fillPage(beyond, pagenum + d);
}

void GKachievementScene::updateUI() {
  if (engine::GameObject* row = points.get()) {
    std::shared_ptr<engine::Sprite> normal = po1.get(), current = po2.get();
    engine::Transform* t = row->transform();
    for (int i = 0; i < kDots && i < t->childCount(); ++i) {
      engine::GameObject* dot = t->GetChild(i)->gameObject();
      const bool here = i == pagenum;
      if (engine::Image* img = dot->GetComponent<engine::Image>()) img->setSprite(here ? current : normal);
      dot->transform()->setLocalScale(here ? glm::vec3(1.5f, 1.5f, 1.f) : glm::vec3(1.f));
    }
  }
  engine::GameObject* left = leftbutton ? leftbutton->gameObject() : nullptr;
  engine::GameObject* right = rightbutton ? rightbutton->gameObject() : nullptr;
  // The click handlers rely on this hiding to keep pagenum within 0 to kDots - 1. Stepping back
  // from either end reaches an inner page, which turns both arrows on again.
  if (pagenum == 0) {
    if (left) left->SetActive(false);
  } else if (pagenum == kDots - 1) {
    if (right) right->SetActive(false);
  } else {
    if (left) left->SetActive(true);
    if (right) right->SetActive(true);
  }
}

void GKachievementScene::ClickReturn() { ZRDirector::SP().LoadScene("StageScene"); }

void GKachievementScene::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("page", page);
  v.Field("content", content);
  v.Field("script", script);
  v.Field("leftbutton", leftbutton);
  v.Field("rightbutton", rightbutton);
  v.Field("po1", po1);
  v.Field("po2", po2);
  v.Field("points", points);
  v.Field("pageItemCount", pageItemCount);
  v.Field("moveDuration", moveDuration);
}

}  // namespace Zarn
