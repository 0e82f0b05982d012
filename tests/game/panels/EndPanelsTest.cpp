// The placeholder win and lose panels: the level's picture, the one button's way on with its
// replay flag, and the panel closing itself at the end of the frame.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "frame/ZRDirector.h"
#include "game/inventory/BagItemPanelCtrl.h"
#include "engine/resources/Resources.h"
#include "game/config/QNEvent.h"
#include "game/panels/GameLosePanelCtrl.h"
#include "game/panels/GameUICtrl.h"
#include "game/panels/GameWinPanelCtrl.h"
#include "PanelsFixture.h"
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

TEST_F(PanelsTest, LosePanelAdoptsPanelsOnlyOnceTheHudIsGone) {
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
  Send(ZRUIEvent::UIShow, {QNUIConfig::GameLosePanel});
  engine::Transform* hud = Controller<Zarn::GameUICtrl>(QNUIConfig::GameUI)->View()->transform();
  engine::Transform* lose = Controller<Zarn::GameLosePanelCtrl>(QNUIConfig::GameLosePanel)->View()->transform();
  auto announce = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    Send(Zarn::QNEvent::QNUI_GameUI_AddChild, {static_cast<Zarn::ZRUIBaseView*>(go->AddComponent<Zarn::GameUI>())});
    return go->transform()->parent();
  };
  // Both answer; the HUD, older on the bus, hears it last and keeps the panel.
  EXPECT_EQ(announce("WhileHud"), hud);
  Send(ZRUIEvent::UIDestory, {QNUIConfig::GameUI});
  EXPECT_EQ(announce("AfterHud"), lose);
}

TEST_F(PanelsTest, ItemPanelWithoutAHudStandsOnTheUICanvas) {
  Zarn::BagItemVo row;
  row.ID = 1;
  engine::LogCapture log;
  Send(ZRUIEvent::UIUserData, {QNUIConfig::BagItemPanel, Zarn::ZRValue::Any(row)});
  Send(ZRUIEvent::UIShow, {QNUIConfig::BagItemPanel});
  auto* item = Controller<Zarn::BagItemPanelCtrl>(QNUIConfig::BagItemPanel);
  ASSERT_TRUE(item->IsUILoaded());
  EXPECT_EQ(item->View()->gameObject()->parentObject(), Zarn::ZRDirector::SP().ZRUICanvas()->gameObject());
  EXPECT_TRUE(log.Contains("no HUD adopted"));
}

}  // namespace
}  // namespace panelstest
