#include "game/RegisterGameTypes.h"

#include "audio/ZRAudioSource.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "fsm/StateMachine.h"
#include "game/level/QNStageTransition.h"
#include "game/inventory/RegisterDragTypes.h"
#include "game/inventory/RegisterInventoryTypes.h"
#include "game/level/RegisterLevelTypes.h"
#include "game/level/actions/RegisterAnimatorSoundActions.h"
#include "game/levelscripts/RegisterLevelScriptTypes.h"
#include "game/levelscripts/effects/ZREffects.h"
#include "game/panels/RegisterPanelTypes.h"
#include "game/screens/RegisterScreenTypes.h"
#include "tween/TweenManager.h"
#include "ui/pager/RegisterPagerTypes.h"
#include "ui/widgets/RegisterWidgetTypes.h"
#include "ui/ZRUICanvas.h"
#include "frame/Launch.h"
#include "frame/LaunchScene.h"
#include "frame/LaunchSceneTapLink.h"
#include "frame/ZRDirector.h"
#include "frame/ZRDirectorGo.h"
#include "input/RegisterInputTypes.h"
#include "sdk/RegisterSdkTypes.h"

namespace Zarn {

void InstallEnginePackages() {
  // The UI toolkit's canvas pass joins the renderer and its raycaster the physics queries, so
  // both come first.
  engine::RenderSystem::Install();
  engine::ParticleSystem::Install();
  engine::Physics2D::Install();
  engine::AnimationSystem::Install();
  engine::InstallUi();
  engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
  tween::TweenManager::InstallFrameHook();
  fsm::InstallFsmPackage();
}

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
  registry.Register<ZRDirectorGo>("ZRDirectorGo").Base<engine::Component>();
  registry.Register<LaunchScene>("LaunchScene").Base<engine::Component>();
  registry.Register<LaunchSceneTapLink>("LaunchSceneTapLink").Base<engine::Component>();
}

void InstallGame() {
  RegisterGameTypes(engine::TypeRegistry::Instance());
  ZRLaunchRegistry::Register<Launch>(std::string(Launch::kAssemblyName), std::string(Launch::kClassName));
  engine::Engine::AddStartupHook(&ZRDirector::Initialize);
}

}  // namespace Zarn
