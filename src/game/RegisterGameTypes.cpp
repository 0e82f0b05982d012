#include "game/RegisterGameTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "frame/Launch.h"
#include "frame/LaunchScene.h"
#include "frame/LaunchSceneTapLink.h"
#include "frame/ZRDirector.h"
#include "frame/ZRDirectorGo.h"

namespace Zarn {

void RegisterGameTypes(engine::TypeRegistry& registry) {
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
