/*
 * Builds the frame in two stages: the constructor makes the host object, then _init loads the
 * record and creates the managers, the screen fit, the canvas and the launch class, later steps
 * using the results of earlier ones. After that the active-scene callback drives the work,
 * applying the stored fit to each main camera it finds. The layers above are reached through
 * s_parts, whose empty steps are skipped. Teardown takes things apart starting with the launch
 * class.
 */
#include "frame/ZRDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirectorGo.h"
#include "frame/ZREventManager.h"
#include "frame/ZRLaunchApp.h"
#include "frame/ZRSchedule.h"

namespace Zarn {

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

// A destroyed component's registrations on the bus and the scheduler go with it, so that no
// handler outlives its owner even when the owner forgot to remove it.
void DropRegistrationsOf(engine::Component& component) {
  // Either manager may be absent, since Teardown withdraws the scheduler before it removes this
  // observer.
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->OnTargetDestroyed(&component);
  if (ZRSchedule* schedule = ZRSchedule::TrySP()) schedule->OnTargetDestroyed(&component);
}

}  // namespace

ZRDirector::ZRDirector() {
  engine::GameObject* host = engine::GameObject::Create("ZRDirectorGo");
  ZRDirectorGo* root = host->AddComponent<ZRDirectorGo>();
  root->m_Director = this;
  // Must be set before _addInputModule, which finds the host through m_Root.
  m_Root = root;
  _addInputModule();
  host->setHideFlags(engine::HideFlags::HideInHierarchy);
  engine::DontDestroyOnLoad(host);
}

ZRDirector::~ZRDirector() {
  if (m_sceneSubscription) engine::SceneManager::UnsubscribeActiveSceneChanged(m_sceneSubscription);
  if (ZRDirectorGo* root = m_Root.get()) root->m_Director = nullptr;
}

// Requires a completed construction in Initialize; callers that may run without a director use
// TrySP.
ZRDirector& ZRDirector::SP() { return *s_sp; }

void ZRDirector::Initialize() {
  if (s_sp) {
    engine::LogWarning("ZRDirector.Initialize: the director exists already");
    return;
  }
  // The static local registers the reset once per process, even when Initialize runs again after a
  // Teardown.
  static const bool reset = engine::RegisterReset("Zarn::ZRDirector", engine::ResetStage::Director, &Teardown);
  (void)reset;
  // s_sp is set before _init runs, so the installed steps and the launch class can already use
  // SP().
  s_sp = new ZRDirector();
  s_sp->_init();
}

void ZRDirector::Teardown() {
  // From here TrySP answers null, so code that runs during the destruction below sees no director.
  ZRDirector* director = std::exchange(s_sp, nullptr);
  SceneIsReadyMethod.Clear();
  EscapeButtonMethod.Clear();
  if (!director) return;
  director->m_launchApp.reset();
  // The host goes while the bus, the scheduler and the destroy observer still exist, so its
  // components' registrations are dropped in the normal way.
  if (engine::GameObject* host = director->HostObject()) engine::DestroyImmediate(host);
  director->m_audioManager.reset();  // its release also withdraws it from its SP slot
  // The slot is emptied only if it still holds this director's scheduler; one that someone else
  // installed stays. The bus below is treated alike, and both objects are freed by the final
  // delete.
  if (ZRSchedule::TrySP() == director->m_schedule.get()) ZRSchedule::SetSP(nullptr);
  engine::Component::RemoveDestroyObserver(std::exchange(director->m_destroyObserver, 0));
  if (ZREventManager::TrySP() == director->m_eventManager.get()) ZREventManager::SetSP(nullptr);
  delete director;
}

void ZRDirector::_init() {
  m_EngineConfig = engine::Resources::LoadConfig<ZREngineConfig>(ZREngineConfig::ZREngineConfigFileName);
  // The later steps dereference the record without a check, so start-up cannot go on without it.
  if (!m_EngineConfig) throw ZRNullReferenceException(std::string(kNoEngineConfigMessage));
  if (s_parts.ApplyEngineConfig) s_parts.ApplyEngineConfig(*m_EngineConfig);

  _createEventManager();
  _createSchedule();
  _createAudioManager();
  // Subscribed before the launch class starts, so a scene change it causes is already handled. The
  // lambda holds this, which is why the destructor unsubscribes.
  m_sceneSubscription = engine::SceneManager::SubscribeActiveSceneChanged(
      [this](engine::Scene current, engine::Scene next) { _onActiveSceneChanged(current, next); });
  _calculateScreenAdaptation();
  _createUICanvas();
  _createLaunchApp();
}

void ZRDirector::_createEventManager() {
  m_eventManager = std::make_unique<ZREventManager>();
  ZREventManager::SetSP(m_eventManager.get());
  // An id of 0 means no observer is registered; the test keeps a second one from being added.
  if (!m_destroyObserver) m_destroyObserver = engine::Component::AddDestroyObserver(&DropRegistrationsOf);
}

void ZRDirector::_createSchedule() {
  m_schedule = std::make_unique<ZRSchedule>();
  ZRSchedule::SetSP(m_schedule.get());
}

void ZRDirector::_createAudioManager() {
  engine::GameObject* host = HostObject();
  if (host && s_parts.CreateAudioManager) m_audioManager = s_parts.CreateAudioManager(*host);
}

void ZRDirector::_addInputModule() {
  engine::GameObject* host = HostObject();
  if (host && s_parts.AddInputModule) m_ZRInputModule = s_parts.AddInputModule(*host);
}

ZRScreenFit ZRDirector::CalculateScreenFit(float width, float height, glm::vec2 reference,
                                           ScreenAdaptationEnum mode) {
  const float refW = reference.x;
  const float refH = reference.y;
  const float aspect = height / width;
  bool byHeight;
  if (mode == ScreenAdaptationEnum::FixWidth) {
    // The reference width divided by the aspect, as the fit has always been computed.
    byHeight = !(refW / aspect <= refH);
  } else {
    // refH / aspect is the width visible when the full reference height is shown; height is fitted
    // only if that covers the reference width. With 640 x 1136, a 768 x 1024 screen gives 852 and
    // fits by height, while 1080 x 1920 gives 639 and fits by width.
    byHeight = refH / aspect >= refW;
  }
  ZRScreenFit fit;
  float virtualHeight;
  if (byHeight) {
    fit.MatchWidthOrHeight = 1.f;
    fit.UIScale = refH / height;
    virtualHeight = refH;
  } else {
    fit.MatchWidthOrHeight = 0.f;
    fit.UIScale = refW / width;
    // Fitting by width lets the visible height follow the screen: 1080 x 1920 with a reference
    // width of 640 shows about 1137.8 reference pixels.
    virtualHeight = aspect * refW;
  }
  // Half the height at 100 pixels per unit, so 1136 gives 5.68.
  fit.CameraSize = virtualHeight / 200.f;
  return fit;
}

void ZRDirector::_calculateScreenAdaptation() {
  const ZRScreenFit fit =
      CalculateScreenFit(float(engine::Screen::width()), float(engine::Screen::height()),
                         m_EngineConfig->ReferenceResolution(), m_EngineConfig->ScreenAdaptation());
  m_MatchWidthOrHeight = fit.MatchWidthOrHeight;
  m_UIScale = fit.UIScale;
  m_CameraSize = fit.CameraSize;
}

void ZRDirector::_createUICanvas() {
  if (s_parts.CreateUICanvas) m_ZRUICanvas = s_parts.CreateUICanvas();
}

void ZRDirector::_createLaunchApp() {
  m_launchApp = ZRLaunchRegistry::Create(m_EngineConfig->AssemblyName(), m_EngineConfig->LaunchClassName());
  if (!m_launchApp) throw ZRNullReferenceException(std::string(kNoLaunchClassMessage));
  // Started only after m_launchApp is set, so LaunchApp() already answers the object during
  // StartUp.
  m_launchApp->StartUp();
}

void ZRDirector::_onActiveSceneChanged(engine::Scene /*current*/, engine::Scene next) {
  m_curScene = next;
  engine::GameObject* cameraObject = engine::GameObject::FindWithTag(kMainCameraTag);
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) {
    engine::Engine::ReportContentError("Scenes/" + next.name() +
                                       ".scene.json: no object tagged \"MainCamera\" with a Camera");
    m_MainCamera = nullptr;
    // Without a main camera the scene-ready subscribers are not called for this scene.
    return;
  }
  if (m_EngineConfig->Use2DRaycaster()) _add2DRaycaster(*cameraObject);
  m_MainCamera = camera;
  camera->setOrthographic(true);
  camera->setOrthographicSize(m_CameraSize);
  // Reads m_MainCamera, so it has to follow the assignment above.
  _giveCameraToUICanvas();
  // The clip distance counts from the camera, the setting from z = 0. With the defaults, 1000 -
  // (-10) = 1010.
  camera->setFarClipPlane(m_EngineConfig->CameraFar() - m_EngineConfig->CameraPosZ);
  engine::Transform* t = cameraObject->transform();
  const glm::vec3 p = t->position();
  t->setPosition(glm::vec3(p.x, p.y, m_EngineConfig->CameraPosZ));
  // Comes last, so subscribers find the camera fully placed and sized.
  SceneIsReadyMethod.Invoke();
}

void ZRDirector::_add2DRaycaster(engine::GameObject& cameraObject) {
  if (s_parts.AddCameraRaycaster) s_parts.AddCameraRaycaster(cameraObject);
}

void ZRDirector::_giveCameraToUICanvas() {
  engine::Component* canvas = m_ZRUICanvas.get();
  if (canvas && s_parts.SetUICanvasCamera) s_parts.SetUICanvasCamera(*canvas, m_MainCamera.get());
}

void ZRDirector::LoadScene(std::string_view name) {
  const std::string error = engine::SceneManager::LoadScene(name);
  // An empty string means the load was accepted; a failure is reported as a content error, not
  // thrown.
  if (!error.empty()) engine::Engine::ReportContentError(error);
}

engine::RoutineHandle ZRDirector::StartRoutine(engine::Routine routine, std::string name) {
  ZRDirectorGo* root = m_Root.get();
  // With the host gone the routine is dropped and the caller gets a default handle.
  if (!root) return {};
  return root->StartRoutine(std::move(routine), std::move(name));
}

void ZRDirector::StopRoutine(engine::RoutineHandle handle) {
  if (ZRDirectorGo* root = m_Root.get()) root->StopRoutine(handle);
}

void ZRDirector::StopRoutine(std::string_view name) {
  if (ZRDirectorGo* root = m_Root.get()) root->StopRoutine(name);
}

engine::Camera* ZRDirector::MainCamera() const { return m_MainCamera.get(); }
engine::Component* ZRDirector::ZRInputModule() const { return m_ZRInputModule.get(); }
engine::Component* ZRDirector::ZRUICanvas() const { return m_ZRUICanvas.get(); }
ZRDirectorGo* ZRDirector::Root() const { return m_Root.get(); }
engine::GameObject* ZRDirector::HostObject() const {
  ZRDirectorGo* root = m_Root.get();
  return root ? root->gameObject() : nullptr;
}

}  // namespace Zarn
