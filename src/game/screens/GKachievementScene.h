#pragma once
// GKachievementScene: the achievements screen on three recycled pages of the paging scroll
// panel. The middle page shows achievement page `pagenum`, its neighbours the pages before and
// after; an arrow slides all three by one page and refills the page that went round to the far
// side. The dot row and the arrows allow pages 0 to 16 (17 pages of six), whatever the table
// holds; pages past the last achievement show only hidden cells. pagenum is kept for the run.
//
// A tap on an arrow while the pages slide (0.3 s) is dropped, not queued: one tap, one move.
// The dots and arrows are drawn when the screen opens too, so the left arrow is hidden on the
// first page from the start.
//
// Content: {"type": "GKachievementScene", "page": "Achievement/GKPage", "content": {"ref": 6},
//           "script": {"ref": 5, "component": "GKScroolPanel"}, "leftbutton": {"ref": 8, "component": "Button"},
//           "rightbutton": {"ref": 9, "component": "Button"}, "po1": "UI/dot_normal", "po2": "UI/dot_current",
//           "points": {"ref": 10}}
// The back button binds "ClickReturn".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/GKCell.h"
#include "ui/pager/GKScroolPanel.h"

namespace Zarn {

class GKachievementScene : public engine::Component {
public:
  static constexpr int kDots = 17;
  static inline int pagenum = 0;

  engine::AssetRef<engine::Template> page;
  engine::Ref<engine::RectTransform> content;
  std::vector<engine::Ref<GKPage>> pages;
  engine::Ref<GKScroolPanel> script;
  engine::Ref<engine::Button> leftbutton;
  engine::Ref<engine::Button> rightbutton;
  engine::AssetRef<engine::Sprite> po1;
  engine::AssetRef<engine::Sprite> po2;
  engine::Ref<engine::GameObject> points;
  int pageItemCount = 6;
  bool moving = false;
  float moveDuration = 0.3f;
  int pagesCurIndex = 1;

  void Start() override;
  void initData();
  void onClickRightButton();
  void onClickLefttButton();
  void updatePageData(bool next);
  void updateUI();
  void movingOver() { moving = false; }
  void ClickReturn();

  void Describe(engine::FieldVisitor& v) override;

private:
  void fillPage(int physical, int achievementPage);
  static int wrap(int index) { return (index % 3 + 3) % 3; }
  static engine::Routine EndMove(engine::Ref<GKachievementScene> self, float seconds);
};

}  // namespace Zarn
