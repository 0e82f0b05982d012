// The item detail panel: adopted by the HUD, one announcement after another with its own
// sound, picture and pop, and the OK button's two messages.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "audio/ZRAudioManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "game/config/QNEvent.h"
#include "game/inventory/BagItemPanelCtrl.h"
#include "game/inventory/QNAtlasManager.h"
#include "game/panels/GameUICtrl.h"
#include "ui/QNUIConfig.h"

namespace panelstest {
namespace {

using Zarn::QNEvent;
using Zarn::QNUIConfig;
using Zarn::ZRUIEvent;

// The panel under test is a child of the HUD, so the fixture keeps both ends: the HUD's view to
// compare parents with, and the item panel's controller, whose view is fetched only after the
// first announcement.
class BagItemPanelTest : public PanelsTest {
protected:
  // The HUD is shown before any item is announced, so that it is there to adopt the panel. A fatal
  // failure here keeps the test body from running on a null pointer.
  void SetUp() override {
    PanelsTest::SetUp();
    Send(ZRUIEvent::UIShow, {QNUIConfig::GameUI});
    hud = Controller<Zarn::GameUICtrl>(QNUIConfig::GameUI)->View();
    ctrl = Controller<Zarn::BagItemPanelCtrl>(QNUIConfig::BagItemPanel);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(ctrl, nullptr);
  }

  // Announces an item the way the bag does.
  void Announce(int id, const std::string& icon) {
    Zarn::BagItemVo row;
    row.ID = id;
    row.IconUrl = icon;
    // The row is handed over before the show message, because the showing reads it and leaves the
    // controller's user data null.
    Send(ZRUIEvent::UIUserData, {QNUIConfig::BagItemPanel, Zarn::ZRValue::Any(row)});
    Send(ZRUIEvent::UIShow, {QNUIConfig::BagItemPanel});
  }
  static std::size_t SoundsPlayed() { return Zarn::ZRAudioManager::SP().ListCount(); }
  float BoxScale() const { return ctrl->View()->box->localScale().x; }

  Zarn::GameUI* hud = nullptr;
  Zarn::BagItemPanelCtrl* ctrl = nullptr;
};

TEST_F(BagItemPanelTest, TwoAnnouncementsInARowEachPopWithTheirOwnPictureAndSound) {
  // Two pictures of the item atlas the launch loaded, whatever they are.
  auto atlas = engine::Resources::Load<engine::SpriteAtlas>("SpriteAtlas/ItemAtlas");
  ASSERT_TRUE(atlas && atlas->spriteCount() >= 2);
  const std::string first = atlas->GetSprites()[0]->name(), second = atlas->GetSprites()[1]->name();
  ASSERT_NE(Zarn::QNAtlasManager::SP().GetSprite(first), nullptr);

  // Sounds are counted from this starting value, so whatever was listed before the test does not
  // matter.
  const std::size_t sounds = SoundsPlayed();
  Announce(1001, first);
  Zarn::BagItemPanel* panel = ctrl->View();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform()->parent(), hud->transform()) << "the HUD adopts the panel";
  EXPECT_EQ(panel->itemImg->activeSprite(), Zarn::QNAtlasManager::SP().GetSprite(first));
  EXPECT_EQ(SoundsPlayed(), sounds + 1);
  // No frame has run since the showing, so the scale is still at the pop's starting value.
  EXPECT_EQ(BoxScale(), 0.f);
  EXPECT_TRUE(ctrl->UserData().IsNull()) << "the row is used up by the showing";
  Frames(30);  // half a second: the pop is over
  EXPECT_FLOAT_EQ(BoxScale(), 1.f);

  // Recording starts after the announcement, and the expected list is ordered: the bag is told to
  // add the item before the panel is asked to hide.
  Record({QNEvent::BagAddItem, ZRUIEvent::UIHide});
  panel->okBtn->onClick().Invoke();
  EXPECT_EQ(Take(), (std::vector<Sent>{{"BagAddItem", {}}, {"ZRUIHide", {QNUIConfig::BagItemPanel}}}));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->transform()->parent(), hud->transform()) << "hidden, it stays under the HUD";

  Frames(1);
  Announce(1002, second);
  // The second showing reuses the hidden view, so picture, sound and scale all have to be set
  // again on an object that still carries the first item's state.
  EXPECT_EQ(ctrl->View(), panel);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->itemImg->activeSprite(), Zarn::QNAtlasManager::SP().GetSprite(second));
  EXPECT_EQ(SoundsPlayed(), sounds + 2);
  EXPECT_EQ(BoxScale(), 0.f);
  // Two frames are enough to see the scale leave zero; how far the second pop has got is not
  // checked.
  Frames(2);
  EXPECT_GT(BoxScale(), 0.f);
}

}  // namespace
}  // namespace panelstest
