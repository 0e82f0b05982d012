#pragma once
// The director: the application's spine and the frame's composition root.
//
// The engine runs Initialize once before the first scene loads. It builds the persistent host
// object (ZRDirectorGo), loads the engine configuration record, creates the event bus, the
// scheduler and the audio manager, computes the screen fit, creates the UI canvas and starts
// the launch class the record names. From then on it loads scenes, hosts routines that must
// outlive scenes, and points every new scene's main camera at the screen fit. The director and
// what it creates live until the process ends; Teardown exists for tests and tools only.
// The input module, the audio manager, the UI canvas and the camera's raycaster come from the
// layers above the frame through the steps installed with InstallParts (ZRDirectorParts.h).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "frame/ZRDirectorMulticast.h"
#include "frame/ZRDirectorParts.h"
#include "frame/ZREngineConfig.h"

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

namespace Zarn {

class ZRDirectorGo;
class ZREventManager;
class ZRLaunchApp;
class ZRSchedule;

// The screen fit: which dimension the UI follows, its scale and the camera's half-height.
struct ZRScreenFit {
  float MatchWidthOrHeight = 0.f;  // 0 = fit by width, 1 = fit by height
  float UIScale = 1.f;             // reference pixels per screen pixel along the fitted side
  float CameraSize = 0.f;          // orthographic half-height, 100 reference pixels per unit
};

class ZRDirector {
public:
  // Lifecycle tags sent on the bus with an empty payload.
  static constexpr std::string_view Application_EnterBackground = "Application_EnterBackground";
  static constexpr std::string_view Application_EnterForeground = "Application_EnterForeground";
  // Declared beside the two; nothing sends it.
  static constexpr std::string_view Application_Exite = "Application_Exite";

  // The messages start-up stops with.
  static constexpr std::string_view kNoEngineConfigMessage = "Resources文件夹下没有引擎配置文件!";
  static constexpr std::string_view kNoLaunchClassMessage = "你没有设置游戏启动类!";

  using SceneIsReadyHandle = ZRDirectorMulticast::Handler;
  using EscapeButtonHandle = ZRDirectorMulticast::Handler;
  // Both survive scene changes. Scene-ready runs after every scene's camera is set up; the
  // back-key one when the back (escape) key goes down.
  static inline ZRDirectorMulticast SceneIsReadyMethod;
  static inline ZRDirectorMulticast EscapeButtonMethod;

  ~ZRDirector();
  ZRDirector(const ZRDirector&) = delete;
  ZRDirector& operator=(const ZRDirector&) = delete;

  // The engine's start-up hook. Throws ZRNullReferenceException when the configuration
  // record or the launch class is missing (and engine::ContentError for a malformed record).
  static void Initialize();
  static ZRDirector& SP();
  static ZRDirector* TrySP() { return s_sp; }
  // Destroys the director, its host object and the managers it created, and forgets the
  // subscribers. Tests and tools only: the game never tears the frame down.
  static void Teardown();

  // The steps of the layers above the frame, installed before start-up; they stay installed
  // across Teardown (the next Initialize uses them again).
  static void InstallParts(ZRDirectorParts parts) { s_parts = std::move(parts); }
  static const ZRDirectorParts& Parts() { return s_parts; }

  // The fit for a screen of W x H pixels (float arithmetic).
  static ZRScreenFit CalculateScreenFit(float width, float height, glm::vec2 reference,
                                        ScreenAdaptationEnum mode);

  // Loads the named scene in single mode (the old one is unloaded). Inside the frame's update
  // passes the switch happens after LateUpdate, as every scene load does.
  void LoadScene(std::string_view name);

  // Routines on the persistent host object: they survive scene changes.
  engine::RoutineHandle StartRoutine(engine::Routine routine, std::string name = {});
  void StopRoutine(engine::RoutineHandle handle);
  void StopRoutine(std::string_view name);

  engine::Scene CurScene() const { return m_curScene; }
  const ZREngineConfig& EngineConfig() const { return *m_EngineConfig; }
  float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
  float UIScale() const { return m_UIScale; }
  float CameraSize() const { return m_CameraSize; }
  engine::Camera* MainCamera() const;
  engine::Component* ZRInputModule() const;
  engine::Component* ZRUICanvas() const;
  ZRDirectorGo* Root() const;
  engine::GameObject* HostObject() const;
  ZRLaunchApp* LaunchApp() const { return m_launchApp.get(); }

private:
  ZRDirector();

  void _init();
  void _createEventManager();
  void _createSchedule();
  void _createAudioManager();
  void _addInputModule();
  void _calculateScreenAdaptation();
  void _createUICanvas();
  void _createLaunchApp();
  void _onActiveSceneChanged(engine::Scene current, engine::Scene next);
  void _add2DRaycaster(engine::GameObject& cameraObject);
  void _giveCameraToUICanvas();

  static inline ZRDirector* s_sp = nullptr;
  static inline ZRDirectorParts s_parts;

  engine::Ref<ZRDirectorGo> m_Root;
  engine::Ref<engine::Camera> m_MainCamera;
  std::shared_ptr<ZREngineConfig> m_EngineConfig;
  float m_MatchWidthOrHeight = 0.f;
  float m_CameraSize = 0.f;
  float m_UIScale = 1.f;
  engine::Scene m_curScene;
  engine::Ref<engine::Component> m_ZRInputModule;
  engine::Ref<engine::Component> m_ZRUICanvas;

  // What the director created; owned here for the run.
  std::unique_ptr<ZREventManager> m_eventManager;
  std::unique_ptr<ZRSchedule> m_schedule;
  std::shared_ptr<void> m_audioManager;  // from ZRDirectorParts::CreateAudioManager
  std::unique_ptr<ZRLaunchApp> m_launchApp;
  std::uint64_t m_sceneSubscription = 0;
  std::uint64_t m_destroyObserver = 0;  // drops a destroyed component's bus and scheduler entries
};

}  // namespace Zarn
