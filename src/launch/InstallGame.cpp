/*
 * Wires the game into the engine before it boots. The engine packages go in first, then the game's
 * component types, then the callbacks through which the director reaches the audio, input and UI
 * layers without naming their classes. Last come the launch class and the start-up hook, which is
 * only registered here and runs later. The callbacks find the audio manager through its SP slot,
 * which may be empty.
 */
#include "launch/InstallGame.h"

#include <memory>
#include <string>

#include "audio/ZRAudioManager.h"
#include "data/ZRSaveData.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZRDirector.h"
#include "frame/ZREngineConfig.h"
#include "fsm/StateMachine.h"
#include "game/RegisterGameTypes.h"
#include "input/ZR2DRaycaster.h"
#include "input/ZRInputModule.h"
#include "launch/Launch.h"
#include "tween/TweenManager.h"
#include "ui/ZRUICanvas.h"
#include "ui/widgets/ZRButtonSound.h"

namespace Zarn {

namespace {

// The audio manager as the director holds it: its release withdraws it from its SP slot first.
std::shared_ptr<void> CreateAudioManager(engine::GameObject& host) {
  // The slot is cleared only if it still holds this manager. If a newer one has taken the slot
  // before the old one is released, the newer one stays reachable.
  auto manager = std::shared_ptr<ZRAudioManager>(new ZRAudioManager(&host), [](ZRAudioManager* m) {
    if (ZRAudioManager::TrySP() == m) ZRAudioManager::SetSP(nullptr);
    delete m;
  });
  ZRAudioManager::SetSP(manager.get());
  // Converting to shared_ptr<void> keeps the deleter above, so the holder releases the manager
  // correctly without knowing its type.
  return manager;
}

ZRDirectorParts DirectorParts() {
  ZRDirectorParts parts;
  parts.ApplyEngineConfig = [](const ZREngineConfig& config) {
    // A record without a key leaves the save data's current default key as it is.
    if (!config.SaveDefaultKey().empty()) ZRSaveData::SetDefaultKey(config.SaveDefaultKey());
  };
  parts.AddInputModule = [](engine::GameObject& host) -> engine::Component* {
    return host.AddComponent<ZRInputModule>();
  };
  parts.CreateAudioManager = &CreateAudioManager;
  parts.UpdateAudioManager = [] {
    if (ZRAudioManager* audio = ZRAudioManager::TrySP()) audio->Update();
  };
  parts.CreateUICanvas = []() -> engine::Component* { return ZRUICanvas::CreatePersistent(); };
  parts.AddCameraRaycaster = &ZR2DRaycaster::AddToMainCamera;
  parts.SetUICanvasCamera = [](engine::Component& canvas, engine::Camera* camera) {
    // The cast is unchecked: the component passed in must be the canvas that CreateUICanvas
    // returned.
    static_cast<ZRUICanvas&>(canvas).SetCamera(camera);
  };
  return parts;
}

}  // namespace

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

void InstallGame() {
  InstallEnginePackages();
  RegisterGameTypes(engine::TypeRegistry::Instance());
  // The parts are in place before the hook that runs Initialize is added below.
  ZRDirector::InstallParts(DirectorParts());
  // Button clicks sound through the audio manager, at the sound volume, one-shot.
  ZRButtonSound::SetPlayer([](std::shared_ptr<engine::AudioClip> clip) {
    // With no audio manager the click is silent. The clip is moved on, as this callback owns its
    // copy.
    if (ZRAudioManager* audio = ZRAudioManager::TrySP()) audio->PlaySound(std::move(clip), false);
  });
  ZRLaunchRegistry::Register<Launch>(std::string(Launch::kAssemblyName), std::string(Launch::kClassName));
  engine::Engine::AddStartupHook(&ZRDirector::Initialize);
}

}  // namespace Zarn
