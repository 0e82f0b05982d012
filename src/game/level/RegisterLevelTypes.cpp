/*
 * Makes the level's components and state machine actions known to the engine under fixed names.
 * Components go into the registry passed in, actions into the one shared FsmActionRegistry.
 */
#include "game/level/RegisterLevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "fsm/FsmActionRegistry.h"
#include "game/level/LevelScene.h"
#include "game/level/QNFsmBroadcastEvent.h"
#include "game/level/QNFsmController.h"
#include "game/level/QNLangText.h"
#include "game/level/actions/QNGameEndActions.h"
#include "game/level/actions/QNLevelActions.h"
#include "game/level/actions/QNTapActions.h"

namespace Zarn {

// Content names its types by these strings, so changing one here means changing the scenes that
// use it.
void RegisterLevelTypes(engine::TypeRegistry& registry) {
  registry.Register<LevelScene>("LevelScene").Base<engine::Component>();
  registry.Register<QNFsmController>("QNFsmController").Base<engine::Component>();
  registry.Register<QNLangText>("QNLangText").Base<engine::Component>();
  // SendEvent is registered by name as well, because persistent calls in content are bound to it
  // that way.
  registry.Register<QNFsmBroadcastEvent>("QNFsmBroadcastEvent")
      .Base<engine::Component>()
      .Method("SendEvent", &QNFsmBroadcastEvent::SendEvent);

  auto& actions = fsm::FsmActionRegistry::Instance();
  // The second argument is the action's category, not part of its name.
  actions.Register<QNGameWin>("QNGameWin", "Quillon");
  actions.Register<QNGameLose>("QNGameLose", "Quillon");
  actions.Register<QNTouchBan>("QNTouchBan", "Quillon");
  actions.Register<QNClickEvent>("QNClickEvent", "Quillon");
  actions.Register<QNInitState>("QNInitState", "Quillon");
  actions.Register<QNFsmChangeState>("QNFsmChangeState", "Quillon");
  actions.Register<QNDestroySelf>("QNDestroySelf", "Quillon");
  actions.Register<QNVector2Distance>("QNVector2Distance", "Vector2");
  actions.Register<QNAchievement>("QNAchievement", "Quillon");
  actions.Register<QNPickUpItem>("QNPickUpItem", "Quillon");
  actions.Register<QNDeleteBagItem>("QNDeleteBagItem", "Quillon");
}

}  // namespace Zarn
