#pragma once
// CardStageScene: the card level select. The levels stand as bookmarks on seven pages of five
// (level 6 is the first bookmark of page 1), with a row of page dots and left and right arrows.
// One tap on an open bookmark starts its level; won levels show their passed mark; locked ones
// are grey and inert. Each bookmark carries the level's info box (a LevelInfoBox on its plate:
// the level's achievements, gained or not, and its passed mark), filled as the bookmarks are;
// m_InfoBoxes keeps them by level id and m_CurLevelInfoBox is the one of the first open level
// not yet won. Every bookmark shows its box at once, so no box is opened on demand.
//
// The page shown (pagenum) is kept for the run, so a player coming back from a level finds the
// page they left. Dragging the pages by finger does not change it; the arrows and dots go by it.
// The first time the screen is reached with the progress's first-run flag still set, a guide
// darkens the screen and points at level 1.
//
// The arrows ignore a tap while the pages are still sliding from the last one, so two rapid
// taps turn one page, never two (and never past the first or last page).
//
// Scene layout (indices are fixed): `father` holds the GKScroolPanel and its children are the
// pages; page p has a child "list" whose children 1 to 5 carry the Bookmarks (child 0 is the
// page's board). `points` has the seven dots as its first children. GuideMask should take taps
// itself (a transparent image) so nothing behind it starts while it grows in. Its children:
// 0 a touch blocker (scales to 1), 1 the dark layer (fades to black at 0.75), 2 the pointer
// (shown at 1.5 s), 3 the button on level 1 (scales to 1; starts "s1" from 1.5 s on).
//
// Content: {"type": "CardStageScene", "father": {"ref": 10}, "leftbutton": {"ref": 20, "component": "Button"},
//           "rightbutton": {"ref": 21, "component": "Button"}, "points": {"ref": 30},
//           "po1": "UI/dot_normal", "po2": "UI/dot_current", "GuideMask": {"ref": 40}}
// Buttons bind "ClickHome" and "ClickAchi".
#include <map>
#include <string>
#include <vector>

#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/ui/Button.h"
#include "game/screens/LevelInfoBox.h"
#include "game/screens/StageItem.h"

namespace Zarn {

class Bookmark;

class CardStageScene : public engine::Component {
public:
  static constexpr int kPageCount = 7;
  static constexpr int kPerPage = 5;
  static constexpr float kMoveTime = 0.3f;
  static constexpr float kGuideTime = 1.f;
  static constexpr float kGuideButtonTime = 1.5f;
  static constexpr const char* kGuideLevel = "s1";
  static constexpr const char* kBookmarkPrefix = "Bookmark_";

  static inline int pagenum = 0;

  engine::Ref<engine::GameObject> father;
  engine::Ref<LevelInfoBox> m_CurLevelInfoBox;
  std::vector<LevelVo> m_Lists;
  std::vector<engine::Ref<StageItem>> m_Item;
  std::map<std::string, engine::Ref<LevelInfoBox>> m_InfoBoxes;
  engine::Ref<engine::Button> leftbutton;
  engine::Ref<engine::Button> rightbutton;
  engine::Ref<engine::GameObject> points;
  engine::AssetRef<engine::Sprite> po1;
  engine::AssetRef<engine::Sprite> po2;
  engine::Ref<engine::GameObject> GuideMask;

  void Start() override;
  void onClickRightButton();
  void onClickLefttButton();
  void ClickHome();
  void ClickAchi();
  void onSelectLevel(StageItem& item);
  // The level manager's level-over callback: after the last level, back to the level select.
  static void LevelOverAction();

  // The bookmark of slot s on page p, or null when the scene has no such slot.
  Bookmark* BookmarkAt(int page, int slot) const;
  bool moving() const { return m_moving; }
  bool guideArmed() const { return m_guideArmed; }

  void Describe(engine::FieldVisitor& v) override;

private:
  void drawDots();
  void drawArrows();
  void fillBookmarks();
  void turn(int delta);
  void runGuide();
  static engine::Routine EndMove(engine::Ref<CardStageScene> self);

  bool m_moving = false;
  bool m_guideArmed = false;
};

}  // namespace Zarn
