/*
 * Binds the animator and sound action classes to their names in the shared action registry, after
 * registering the level sound types.
 */
#include "game/level/actions/RegisterAnimatorSoundActions.h"

#include "audio/QNAudioCtrl.h"
#include "fsm/FsmActionRegistry.h"
#include "game/level/actions/QNAnimatorActions.h"
#include "game/level/actions/QNAudioActions.h"

namespace Zarn {

void RegisterAnimatorSoundActions(engine::TypeRegistry& registry) {
  // The registry passed in is used only here; the actions go to the singleton below.
  RegisterLevelSoundTypes(registry);
  fsm::FsmActionRegistry& actions = fsm::FsmActionRegistry::Instance();
  // The first string is the lookup key: renaming the class leaves it valid, while changing the
  // string breaks content using the old name.
  actions.Register<QNAnimatorPlay>("QNAnimatorPlay", "QuillonAnimator");
  actions.Register<QNAnimatorStop>("QNAnimatorStop", "QuillonAnimator");
  actions.Register<QNAnimatorStopStart>("QNAnimatorStopStart", "QuillonAnimator");
  actions.Register<QNAnimatorEventToState>("QNAnimatorEventToState", "QuillonAnimator");
  actions.Register<QNAudioPlay>("QNAudioPlay", "Quillon");
  actions.Register<QNAudioStop>("QNAudioStop", "Quillon");
  actions.Register<QNAudioIDPlay>("QNAudioIDPlay", "Quillon");
  actions.Register<QNAudioIDStop>("QNAudioIDStop", "Quillon");
}

}  // namespace Zarn
