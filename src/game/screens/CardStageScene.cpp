/*
 * Runs the card level select: Start binds the arrows, fills the bookmarks from the level table and
 * the player's progress, and starts the guide on a first run. The static pagenum is the page that
 * everything goes by: turn changes it, slides the panel and redraws dots and arrows from it, while
 * m_moving blocks further turns until EndMove clears it. A tapped bookmark comes back through its
 * handler to onSelectLevel, which has the level manager create the level. Handlers and routines
 * that need the scene hold a Ref and look it up when they run, since it may be gone by then.
 */
#include "game/screens/CardStageScene.h"

#include <algorithm>

#include "data/QNUserDataManager.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "frame/ZRDirector.h"
#include "game/level/LevelManager.h"
#include "game/screens/AchievementCard.h"
#include "game/screens/Bookmark.h"
#include "sdk/QNADSManager.h"
#include "tween/TransformTweens.h"
#include "tween/Tween.h"
#include "ui/pager/GKScroolPanel.h"

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kCardStagePageReset =
    engine::RegisterReset("Zarn::CardStageScene page", engine::ResetStage::Game, [] { CardStageScene::pagenum = 0; });

namespace {

constexpr const char* kWelcomeScene = "Welcome";
constexpr const char* kAchievementScene = "AchievementScene";
constexpr const char* kStageScene = "StageScene";

// Gives null for a null parent or an index out of range, so callers can probe the fixed layout
// without checking it first.
engine::GameObject* ChildObject(engine::GameObject* parent, int index) {
  if (!parent || index < 0 || index >= parent->transform()->childCount()) return nullptr;
  return parent->transform()->GetChild(index)->gameObject();
}

}  // namespace

void CardStageScene::Start() {
  drawDots();
  GKScroolPanel* pager = father ? father->GetComponent<GKScroolPanel>() : nullptr;
  if (pager) {
    pager->initData();
    // pagenum outlives the scene, so the new panel has to be brought to the remembered page.
    pager->MoveToSon(pagenum, kMoveTime);
  } else {
    engine::LogError("CardStageScene on '" + gameObject()->name() + "': father carries no GKScroolPanel");
  }
  engine::Ref<CardStageScene> self(this);
  if (engine::Button* left = leftbutton.get()) left->onClick().AddListener([self] {
    if (CardStageScene* scene = self.get()) scene->onClickLefttButton();
  });
  if (engine::Button* right = rightbutton.get()) right->onClick().AddListener([self] {
    if (CardStageScene* scene = self.get()) scene->onClickRightButton();
  });
  QNADSManager::HideBanner(QNADSManager::BannerAdsID);
  AchievementCard::EnsureLayout();
  fillBookmarks();
  drawArrows();
  QNUserDataManager& progress = QNUserDataManager::SP();
  if (progress.IsFrist()) {
    // Cleared before the guide runs, so the guide is tried once only, even when the scene has no
    // GuideMask.
    progress.IsFrist(false);
    runGuide();
  }
}

Bookmark* CardStageScene::BookmarkAt(int page, int slot) const {
  engine::GameObject* pageObject = ChildObject(father.get(), page);
  if (!pageObject) return nullptr;
  engine::Transform* list = pageObject->transform()->Find("list");
  if (!list) return nullptr;
  // Child 0 of the list is not a slot, hence the + 1. The seventh level (i = 6) is page 1, slot 1,
  // and so child 2.
  engine::GameObject* slotObject = ChildObject(list->gameObject(), slot + 1);
  return slotObject ? slotObject->GetComponent<Bookmark>() : nullptr;
}

void CardStageScene::fillBookmarks() {
  m_Lists.clear();
  // Clones the rows, so m_Lists owns its levels instead of pointing into the table.
  for (const LevelVo* row : LevelVoCfgMgr::SP().LevelVoLists()) m_Lists.push_back(row->Clone());
  m_Item.clear();
  m_Item.reserve(m_Lists.size());
  m_InfoBoxes.clear();
  m_CurLevelInfoBox = nullptr;
  QNUserDataManager& progress = QNUserDataManager::SP();
  engine::Ref<CardStageScene> self(this);
  const int slots = kPageCount * kPerPage;
  // Walks the slots rather than the levels, so that spare cards are set up too. Seven pages of
  // five give 35 slots, and levels after the 35th get no bookmark.
  for (int i = 0; i < slots; ++i) {
    Bookmark* mark = BookmarkAt(i / kPerPage, i % kPerPage);
    if (!mark) {
      if (i < int(m_Lists.size()))
        engine::LogError("CardStageScene: the scene has no bookmark for level " + m_Lists[std::size_t(i)].ID +
                         " (page " + std::to_string(i / kPerPage) + ", slot " + std::to_string(i % kPerPage) + ")");
      continue;
    }
    // Slots beyond the last level stay as grey, inert cards of levels still to come.
    if (i >= int(m_Lists.size())) {
      // Lock type 0 makes updateLock grey the card and turn off its pointer rays.
      mark->InitData("", i + 1, 0);
      mark->ShowPass(false);
      if (LevelInfoBox* box = mark->gameObject()->GetComponentInChildren<LevelInfoBox>(true)) box->UpdateAchievement("");
      continue;
    }
    const LevelVo& level = m_Lists[std::size_t(i)];
    std::optional<UserLevelData> data = progress.GetLevelData(level.ID);
    // A level without a saved record counts as locked.
    const std::int32_t type = data ? data->Type : 0;
    mark->gameObject()->setName(kBookmarkPrefix + level.ID);
    // When the picture does not load, the call changes nothing and the card keeps the one authored
    // in the scene.
    mark->SetCardPicture(level.Img);
    mark->InitData(level.ID, i + 1, type);
    mark->OnSelectedHanld = [self](StageItem& tapped) {
      if (CardStageScene* scene = self.get()) scene->onSelectLevel(tapped);
    };
    if (type == UserLevelData::kPassed) mark->ShowPass(true);
    if (LevelInfoBox* box = mark->gameObject()->GetComponentInChildren<LevelInfoBox>(true)) {
      // The box is asked by the level's position counted from 1, while m_InfoBoxes is keyed by the
      // level's id.
      box->UpdateAchievement(std::to_string(i + 1));
      box->UpdatePass(type == UserLevelData::kPassed);
      m_InfoBoxes[level.ID] = box;
      // The box of the level the player has reached: the first open level not yet won.
      if (type == UserLevelData::kUnlocked && !m_CurLevelInfoBox) m_CurLevelInfoBox = box;
    }
  }
}

void CardStageScene::drawDots() {
  engine::GameObject* row = points.get();
  if (!row) return;
  std::shared_ptr<engine::Sprite> normal = po1.get(), current = po2.get();
  for (int i = 0; i < kPageCount; ++i) {
    engine::GameObject* dot = ChildObject(row, i);
    if (!dot) break;
    const bool here = i == pagenum;
    if (engine::Image* img = dot->GetComponent<engine::Image>()) img->setSprite(here ? current : normal);
    // Every dot is written, not just the current one, because the dot of the page just left has to
    // shrink back and lose its highlight.
    dot->transform()->setLocalScale(here ? glm::vec3(1.5f, 1.5f, 1.f) : glm::vec3(1.f));
  }
}

void CardStageScene::drawArrows() {
  if (engine::Button* left = leftbutton.get()) left->gameObject()->SetActive(pagenum != 0);
  if (engine::Button* right = rightbutton.get()) right->gameObject()->SetActive(pagenum != kPageCount - 1);
}

void CardStageScene::turn(int delta) {
  const int target = pagenum + delta;
  // All checks come before any change, so a refused turn leaves no trace. On page 6, a delta of +1
  // gives 7, which equals kPageCount and is refused.
  if (m_moving || target < 0 || target >= kPageCount) return;
  m_moving = true;
  pagenum = target;
  if (GKScroolPanel* pager = father ? father->GetComponent<GKScroolPanel>() : nullptr) pager->MoveToSon(pagenum, kMoveTime);
  drawDots();
  drawArrows();
  // The routine waits as long as the slide takes, so the arrows respond again about when the panel
  // arrives.
  StartRoutine(EndMove(engine::Ref<CardStageScene>(this)), "CardStageScene.EndMove");
}

// Static, with the Ref passed by value: the coroutine keeps its own copy across the wait and does
// not depend on the scene still being there.
engine::Routine CardStageScene::EndMove(engine::Ref<CardStageScene> self) {
  co_await engine::WaitSeconds{kMoveTime};
  if (CardStageScene* scene = self.get()) scene->m_moving = false;
}

void CardStageScene::onClickRightButton() { turn(+1); }

void CardStageScene::onClickLefttButton() { turn(-1); }

void CardStageScene::ClickHome() { ZRDirector::SP().LoadScene(kWelcomeScene); }

void CardStageScene::ClickAchi() { ZRDirector::SP().LoadScene(kAchievementScene); }

void CardStageScene::onSelectLevel(StageItem& item) {
  // LevelID returns a reference into the bookmark. The copy stays valid whatever the calls below
  // do to that bookmark.
  const std::string id = item.LevelID();
  QNUserDataManager::SP().setIsReplay(id, false);
  LevelManager::SP().CreateLevel(id);
}

void CardStageScene::LevelOverAction() { ZRDirector::SP().LoadScene(kStageScene); }

// Activates the mask, then grows the blocker and the button and fades in the dark layer, all over
// kGuideTime (1 s). The pointer and the button's action follow at 1.5 s, half a second after the
// growth ends. Missing children are skipped one by one.
void CardStageScene::runGuide() {
  engine::GameObject* mask = GuideMask.get();
  if (!mask) return;
  mask->SetActive(true);
  if (engine::GameObject* blocker = ChildObject(mask, 0)) tween::Scale(blocker->transform(), 1.f, kGuideTime);
  if (engine::GameObject* button = ChildObject(mask, 3)) tween::Scale(button->transform(), 1.f, kGuideTime);
  if (engine::GameObject* dark = ChildObject(mask, 1)) {
    if (engine::Image* img = dark->GetComponent<engine::Image>()) {
      tween::ToOn(
          img, [](engine::Image& i) { return i.color(); }, [](engine::Image& i, glm::vec4 c) { i.setColor(c); },
          glm::vec4(0.f, 0.f, 0.f, 0.75f), kGuideTime);
    }
  }
  // The Ref is a parameter and not a capture for a reason: the lambda object dies at the end of
  // this statement, so captures would dangle after the first co_await, while parameters are copied
  // into the coroutine's frame.
  StartRoutine([](engine::Ref<CardStageScene> self) -> engine::Routine {
    co_await engine::WaitSeconds{kGuideButtonTime};
    CardStageScene* scene = self.get();
    if (!scene) co_return;
    // Mask and children are looked up afresh, because pointers taken before the wait may no longer
    // be valid.
    engine::GameObject* mask = scene->GuideMask.get();
    if (!mask) co_return;
    if (engine::GameObject* pointer = ChildObject(mask, 2)) pointer->SetActive(true);
    engine::GameObject* button = ChildObject(mask, 3);
    engine::Button* start = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!start) co_return;
    scene->m_guideArmed = true;
    // Added only now, so an earlier tap does not start the level through this handler. It captures
    // nothing and therefore needs no check that the scene still exists.
    start->onClick().AddListener([] {
      QNUserDataManager::SP().setIsReplay(kGuideLevel, false);
      LevelManager::SP().CreateLevel(kGuideLevel);
    });
  }(engine::Ref<CardStageScene>(this)),
               "CardStageScene.Guide");
}

void CardStageScene::Describe(engine::FieldVisitor& v) {
  Component::Describe(v);
  v.Field("father", father);
  v.Field("leftbutton", leftbutton);
  v.Field("rightbutton", rightbutton);
  v.Field("points", points);
  v.Field("po1", po1);
  v.Field("po2", po2);
  v.Field("GuideMask", GuideMask);
}

}  // namespace Zarn
