// The placeholder win and lose panels: the level's picture, the one button's way on with its
// replay flag, and the panel closing itself at the end of the frame.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/panels/GameLosePanelCtrl.h"
#include "game/panels/GameWinPanelCtrl.h"
#include "panels/PanelsFixture.h"
#include "ui/QNUIConfig.h"

namespace panelstest {
namespace {

using Zarn::QNUIConfig;
using Zarn::ZRUIEvent;

TEST_F(PanelsTest, WinPanelShowsTheLevelsPictureAndLeadsOnToTheNextLevel) {
  auto* win = Controller<Zarn::GameWinPanelCtrl>(QNUIConfig::GameWinPanel);
  ASSERT_NE(win, nullptr);
  auto picture = engine::Resources::Load<engine::Sprite>("UI/lose_picture");
  ASSERT_NE(picture, nullptr);
  Zarn::QNUserDataManager::SP().setIsReplay("t2", true);

  Send(ZRUIEvent::UIUserData, {QNUIConfig::GameWinPanel, Zarn::ZRValue::Any(picture)});
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameWinPanel});
  ASSERT_TRUE(win->IsUILoaded());
  EXPECT_EQ(win->View()->TagImg->activeSprite(), picture);
  EXPECT_TRUE(win->UserData().IsNull());

  win->View()->NextBtn->onClick().Invoke();
  EXPECT_FALSE(Zarn::QNUserDataManager::SP().isReplay("t2"));
  EXPECT_EQ(Zarn::LevelManager::SP().CurLevelVo()->ID, "t2");
  EXPECT_EQ(commands.created, 1);
  EXPECT_TRUE(win->IsUILoaded()) << "closed at the end of the frame, not at once";
  Frames(1);
  EXPECT_FALSE(win->IsUILoaded());

  // Without a picture the template's own stays.
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameWinPanel});
  EXPECT_EQ(win->View()->TagImg->activeSprite(), engine::Resources::Load<engine::Sprite>("UI/win_picture"));
}

TEST_F(PanelsTest, LosePanelReplaysTheLevelAsAReplay) {
  auto* lose = Controller<Zarn::GameLosePanelCtrl>(QNUIConfig::GameLosePanel);
  ASSERT_NE(lose, nullptr);
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameLosePanel});
  ASSERT_TRUE(lose->IsUILoaded());

  lose->View()->ResetBtn->onClick().Invoke();
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().isReplay("t1"));
  EXPECT_EQ(commands.reset, 1);
  Frames(1);
  EXPECT_FALSE(lose->IsUILoaded());
}

}  // namespace
}  // namespace panelstest
