#include "game/panels/RegisterPanelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/inventory/BagItemPanel.h"
#include "game/panels/GameLosePanel.h"
#include "game/panels/GameUI.h"
#include "game/panels/GameUILevelTxt.h"
#include "game/panels/GameWinPanel.h"

namespace Zarn {

void RegisterPanelTypes(engine::TypeRegistry& registry) {
  registry.Register<GameUI>("GameUI").Base<ZRUIBaseView>();
  registry.Register<GameUILevelTxt>("GameUILevelTxt").Base<engine::Component>();
  registry.Register<GameWinPanel>("GameWinPanel").Base<ZRUIBaseView>();
  registry.Register<GameLosePanel>("GameLosePanel").Base<ZRUIBaseView>();
  registry.Register<BagItemPanel>("BagItemPanel").Base<ZRUIBaseView>();
}

}  // namespace Zarn
