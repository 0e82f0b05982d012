/*
 * Fills one type registry by passing it to the registration function of each area in turn, then
 * adds three components directly.
 */
#include "game/RegisterGameTypes.h"

#include "audio/ZRAudioSource.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "frame/LaunchSceneTapLink.h"
#include "frame/ZRDirectorGo.h"
#include "game/inventory/RegisterDragTypes.h"
#include "game/inventory/RegisterInventoryTypes.h"
#include "game/level/QNStageTransition.h"
#include "game/level/RegisterLevelTypes.h"
#include "game/level/actions/RegisterAnimatorSoundActions.h"
#include "game/levelscripts/RegisterLevelScriptTypes.h"
#include "game/levelscripts/effects/ZREffects.h"
#include "game/panels/RegisterPanelTypes.h"
#include "game/screens/LaunchScene.h"
#include "game/screens/RegisterScreenTypes.h"
#include "input/RegisterInputTypes.h"
#include "sdk/RegisterSdkTypes.h"
#include "ui/ZRUICanvas.h"
#include "ui/pager/RegisterPagerTypes.h"
#include "ui/widgets/RegisterWidgetTypes.h"

namespace Zarn {

// A new component has to be reached from here, through its area's function or a line of its own,
// before scenes and templates can name it.
void RegisterGameTypes(engine::TypeRegistry& registry) {
  RegisterEffectTypes(registry);
  RegisterZRAudioTypes(registry);
  RegisterWidgetTypes(registry);
  RegisterUIFrameworkTypes(registry);
  RegisterInputTypes(registry);
  RegisterPagerTypes(registry);
  RegisterAnimatorSoundActions(registry);
  RegisterDragTypes(registry);
  RegisterInventoryTypes(registry);
  RegisterStageTypes(registry);
  RegisterLevelTypes(registry);
  RegisterPanelTypes(registry);
  RegisterScreenTypes(registry);
  RegisterSdkTypes(registry);
  RegisterLevelScriptTypes(registry);
  // The string is the name that content uses, separate from the C++ class name. Changing it breaks
  // scenes and templates that still hold the old one, while renaming the class alone does not.
  registry.Register<ZRDirectorGo>("ZRDirectorGo").Base<engine::Component>();
  registry.Register<LaunchScene>("LaunchScene").Base<engine::Component>();
  registry.Register<LaunchSceneTapLink>("LaunchSceneTapLink").Base<engine::Component>();
}

}  // namespace Zarn
