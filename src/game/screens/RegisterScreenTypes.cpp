#include "game/screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/NumStageItem.h"
#include "game/screens/QNSceneLink.h"
#include "game/screens/StageScene.h"
#include "game/screens/Welcome.h"

namespace Zarn {

void RegisterScreenTypes(engine::TypeRegistry& r) {
  r.Register<Welcome>("Welcome")
      .Base<engine::Component>()
      .Method("ClickStart", &Welcome::ClickStart)
      .Method("ClickOpen", &Welcome::ClickOpen);
  r.Register<QNSceneLink>("QNSceneLink").Base<engine::Component>().Method("LoadScene", &QNSceneLink::LoadScene);
  r.RegisterAbstract<StageItem>("StageItem").Base<engine::Component>();
  r.Register<NumStageItem>("NumStageItem").Base<StageItem>();
  r.Register<StageScene>("StageScene").Base<engine::Component>().Method("onClickHome", &StageScene::onClickHome);
}

}  // namespace Zarn
