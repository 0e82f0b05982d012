/*
 * Enters the menu components in the type registry under the names that content uses. Each entry
 * gives the type's base and, where a button must reach it, the methods that can be bound by name.
 * The strings are therefore part of the content format: changing one, odd spelling included,
 * breaks the content that uses it.
 */
#include "game/screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/AchievementCard.h"
#include "game/screens/AchievementItem.h"
#include "game/screens/AchievementScene.h"
#include "game/screens/Bookmark.h"
#include "game/screens/CardStageScene.h"
#include "game/screens/GKCell.h"
#include "game/screens/GKachievementScene.h"
#include "game/screens/GKrefreshPanel.h"
#include "game/screens/LevelInfoBox.h"
#include "game/screens/MoreGameBox.h"
#include "game/screens/NumStageItem.h"
#include "game/screens/QNLevelSelectChoice.h"
#include "game/screens/QNSceneLink.h"
#include "game/screens/StageScene.h"
#include "game/screens/Welcome.h"
#include "game/screens/YhxyCtrlCom.h"

namespace Zarn {

void RegisterScreenTypes(engine::TypeRegistry& r) {
  r.Register<Welcome>("Welcome")
      .Base<engine::Component>()
      .Method("ClickStart", &Welcome::ClickStart)
      .Method("ClickOpen", &Welcome::ClickOpen)
      .Method("onClickSound", &Welcome::onClickSound)
      .Method("ClickOppoMore", &Welcome::ClickOppoMore);
  r.Register<YhxyCtrlCom>("YhxyCtrlCom")
      .Base<engine::Component>()
      .Method("ShowYhxy", &YhxyCtrlCom::ShowYhxy)
      .Method("HideFunc", &YhxyCtrlCom::HideFunc);
  // ClickRate takes a string, which the button supplies as its authored argument; the other
  // methods' bindings are described where their types are declared.
  r.Register<MoreGameBox>("MoreGameBox").Base<engine::Component>().Method("ClickRate", &MoreGameBox::ClickRate);
  r.Register<QNSceneLink>("QNSceneLink").Base<engine::Component>().Method("LoadScene", &QNSceneLink::LoadScene);
  r.Register<QNLevelSelectChoice>("QNLevelSelectChoice").Base<engine::Component>();
  // StageItem has pure virtual methods and cannot be created, so it is registered as abstract. It
  // comes before NumStageItem and Bookmark, which name it as their base.
  r.RegisterAbstract<StageItem>("StageItem").Base<engine::Component>();
  r.Register<NumStageItem>("NumStageItem").Base<StageItem>();
  r.Register<Bookmark>("Bookmark").Base<StageItem>();
  r.Register<StageScene>("StageScene").Base<engine::Component>().Method("onClickHome", &StageScene::onClickHome);
  // The arrow handlers are listed here so that content can bind them by name.
  r.Register<CardStageScene>("CardStageScene")
      .Base<engine::Component>()
      .Method("ClickHome", &CardStageScene::ClickHome)
      .Method("ClickAchi", &CardStageScene::ClickAchi)
      .Method("onClickRightButton", &CardStageScene::onClickRightButton)
      .Method("onClickLefttButton", &CardStageScene::onClickLefttButton);
  r.Register<LevelInfoBox>("LevelInfoBox").Base<engine::Component>();
  r.Register<AchievementItem>("AchievementItem").Base<engine::Component>();
  r.Register<AchievementCard>("AchievementCard").Base<engine::Component>().Method("onClickImg", &AchievementCard::onClickImg);
  r.Register<AchievementScene>("AchievementScene").Base<engine::Component>().Method("ClickBack", &AchievementScene::ClickBack);
  // Cells and pages offer no methods to bind: GKachievementScene finds the pages on its copies and
  // fills their cells from code.
  r.Register<GKCell>("GKCell").Base<engine::Component>();
  r.Register<GKPage>("GKPage").Base<engine::Component>();
  // Only the back button's method is listed, because Start attaches the two arrow handlers in
  // code.
  r.Register<GKachievementScene>("GKachievementScene")
      .Base<engine::Component>()
      .Method("ClickReturn", &GKachievementScene::ClickReturn);
  r.Register<GKrefreshPanel>("GKrefreshPanel").Base<engine::Component>();
}

}  // namespace Zarn
