#pragma once
// The director's steps that belong to the layers built on the frame: the record's save key, the
// pointer input module, the audio manager, the UI canvas and the main camera's 2D raycaster.
// The frame cannot include those layers (they include the frame), so the composition root
// installs their steps here before start-up (launch/InstallGame.cpp) and the director calls
// them at its fixed points. A step left empty is skipped, which leaves a bare frame for the
// tools and tests that need no more.
#include <functional>
#include <memory>

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

namespace Zarn {

class ZREngineConfig;

struct ZRDirectorParts {
  // Right after the engine configuration record loads: its settings that belong to the layers
  // above (the save file's default key).
  std::function<void(const ZREngineConfig& config)> ApplyEngineConfig;
  // As soon as the host object exists: the pointer input module (and with it the event system)
  // on the host, so one module serves every scene. Answers the module.
  std::function<engine::Component*(engine::GameObject& host)> AddInputModule;
  // After the bus and the scheduler: the run's audio manager with the host object as its audio
  // root, published where its users find it. The director keeps what this answers until
  // Teardown, which releases it after the host object and before the scheduler and the bus.
  std::function<std::shared_ptr<void>(engine::GameObject& host)> CreateAudioManager;
  // Once per frame in the host's late pass, after the bus and the scheduler.
  std::function<void()> UpdateAudioManager;
  // After the screen fit: the persistent UI canvas. Answers its component, or null when the
  // game has to go without panels (the step logs why).
  std::function<engine::Component*()> CreateUICanvas;
  // On every new scene's main camera when the engine configuration asks for the raycaster.
  std::function<void(engine::GameObject& cameraObject)> AddCameraRaycaster;
  // Every new main camera (null when the scene has none) goes to the UI canvas.
  std::function<void(engine::Component& uiCanvas, engine::Camera* camera)> SetUICanvasCamera;
};

}  // namespace Zarn
