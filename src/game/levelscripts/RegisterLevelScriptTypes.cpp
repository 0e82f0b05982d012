/*
 * Enters the level behaviours in the type registry, each under the string that content gives as
 * its "type", with Component as base. Methods that content calls by name are chained to their
 * type's entry. The strings are therefore a contract with the level data: renaming a class is
 * harmless to content as long as its string stays, odd spelling included.
 */
#include "game/levelscripts/RegisterLevelScriptTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levelscripts/BirdScripts.h"
#include "game/levelscripts/GKDropObject.h"
#include "game/levelscripts/GKlocalize.h"
#include "game/levelscripts/GKmeshtextOrderShow.h"
#include "game/levelscripts/GuideScripts.h"
#include "game/levelscripts/Hp_12Level.h"
#include "game/levelscripts/Scrollers.h"
#include "game/levelscripts/SmallScripts.h"
#include "game/levelscripts/TextUnderLine.h"

namespace Zarn {

void RegisterLevelScriptTypes(engine::TypeRegistry& registry) {
  using engine::Component;
  // DesHp is listed because the level calls it by name. Timer is not, since the scheduler reaches
  // it through a bound member pointer.
  registry.Register<Hp_12Level>("Hp_12Level").Base<Component>().Method("DesHp", &Hp_12Level::DesHp);
  registry.Register<birdShit>("birdShit").Base<Component>();
  registry.Register<birdClickShit>("birdClickShit").Base<Component>();
  registry.Register<head_getShit>("head_getShit").Base<Component>();
  registry.Register<shit_girl>("shit_girl").Base<Component>();
  registry.Register<GKLV14>("GKLV14").Base<Component>();
  registry.Register<GKtrainWindow>("GKtrainWindow").Base<Component>();
  registry.Register<GKDropObject>("GKDropObject").Base<Component>();
  registry.Register<GKLevel1Guide>("GKLevel1Guide").Base<Component>();
  registry.Register<GKLevel1Hand>("GKLevel1Hand").Base<Component>();
  registry.Register<GKTestRestart>("GKTestRestart").Base<Component>();
  registry.Register<GKmeshtextOrderShow>("GKmeshtextOrderShow")
      .Base<Component>()
      .Method("printText", &GKmeshtextOrderShow::printText)
      .Method("printEnd", &GKmeshtextOrderShow::printEnd);
  registry.Register<smokeController>("smokeController").Base<Component>();
  registry.Register<HideObjectScript>("HideObjectScript").Base<Component>();
  // The three controls of the alarm are callable by name; Handler stays out because only the
  // scheduler is meant to run it.
  registry.Register<ShceduleTime>("ShceduleTime")
      .Base<Component>()
      .Method("StartShcedule", &ShceduleTime::StartShcedule)
      .Method("PauseShcedule", &ShceduleTime::PauseShcedule)
      .Method("ResumeShcedule", &ShceduleTime::ResumeShcedule);
  registry.Register<TextUnderLine>("TextUnderLine").Base<Component>();
  registry.Register<GKlocalize>("GKlocalize").Base<Component>();
}

}  // namespace Zarn
