/*
 * Enters the component classes of the in-level panels in the engine's type registry, each under a
 * text name and with its base class. The names are the ones the panels' content gives in its
 * "type" entries.
 */
#include "game/panels/RegisterPanelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/inventory/BagItemPanel.h"
#include "game/panels/AnswerPanel.h"
#include "game/panels/GameLosePanel.h"
#include "game/panels/GameUI.h"
#include "game/panels/GameUILevelTxt.h"
#include "game/panels/GameWinPanel.h"
#include "game/panels/GuidePanel.h"
#include "game/panels/SetUpPanel.h"
#include "game/panels/TipPanel.h"

namespace Zarn {

// Content such as {"type": "TipPanel"} is matched by the string, so renaming a class must leave
// its string alone. GameUILevelTxt is a plain component, not a view.
void RegisterPanelTypes(engine::TypeRegistry& registry) {
  registry.Register<GameUI>("GameUI").Base<ZRUIBaseView>();
  registry.Register<GameUILevelTxt>("GameUILevelTxt").Base<engine::Component>();
  registry.Register<GameWinPanel>("GameWinPanel").Base<ZRUIBaseView>();
  registry.Register<GameLosePanel>("GameLosePanel").Base<ZRUIBaseView>();
  registry.Register<BagItemPanel>("BagItemPanel").Base<ZRUIBaseView>();
  registry.Register<TipPanel>("TipPanel").Base<ZRUIBaseView>();
  registry.Register<AnswerPanel>("AnswerPanel").Base<ZRUIBaseView>();
  registry.Register<SetUpPanel>("SetUpPanel").Base<ZRUIBaseView>();
  registry.Register<GuidePanel>("GuidePanel").Base<ZRUIBaseView>();
}

}  // namespace Zarn
