#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/Routines.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PresentedFrame.h"
#include "engine/resources/Resources.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kEngineReset = RegisterReset("engine::Engine", ResetStage::Engine, &Engine::Reset, 3);

namespace {

struct EngineState {
  std::vector<Engine::Hook> startup;
  bool booted = false;
  std::array<CallbackList<>, std::size_t(FramePhase::Count)> hooks;
  Engine::DrawListSource drawList;
  std::string contentError;
  int inFrame = 0;  // depth: scene switches wait while a frame runs
  std::uint64_t appSubscription = 0;
  PresentedFrame onScreen;       // the picture last presented
  std::uint64_t inputFeeds = 0;  // Input::feedCount() at the end of the previous frame
  int activeScene = 0;           // the active scene's handle at the end of the previous frame
};

EngineState& E() {
  static EngineState state;
  return state;
}

void RunHooks(FramePhase phase) {
  E().hooks[std::size_t(phase)].ForEach([](const Engine::Hook& fn) {
    try {
      fn();
    } catch (const ContentError& ex) {
      Engine::ReportContentError(ex.what());
    } catch (const std::exception& ex) {
      LogError(std::string("Frame hook failed: ") + ex.what());
    }
  });
}

void ForwardAppNotification(AppNotification what, bool value) {
  LifecycleAccess::ForEachLive([&](Component& c) {
    LifecycleAccess::Guard(c, "application notification", [&] {
      switch (what) {
        case AppNotification::Focus: c.OnApplicationFocus(value); break;
        case AppNotification::Pause: c.OnApplicationPause(value); break;
        case AppNotification::Quit: c.OnApplicationQuit(); break;
      }
    });
  });
}

}  // namespace

void Engine::AddStartupHook(Hook hook) {
  if (E().booted) {
    LogError("AddStartupHook after start-up: the hook will not run");
    return;
  }
  E().startup.push_back(std::move(hook));
}

std::uint64_t Engine::AddFrameHook(FramePhase phase, Hook hook, int order) {
  return E().hooks[std::size_t(phase)].Add(std::move(hook), order);
}

void Engine::RemoveFrameHook(std::uint64_t id) {
  for (CallbackList<>& list : E().hooks)
    if (list.Remove(id)) return;
}

void Engine::SetDrawListSource(DrawListSource source) { E().drawList = std::move(source); }

std::string Engine::Boot(const BootOptions& options) {
  EngineState& e = E();
  if (!options.contentRoot.empty()) Resources::SetContentRoot(options.contentRoot);
  try {
    ProjectSettings::Load(Resources::contentRoot());
  } catch (const ContentError& ex) {
    LogError(ex.what());
    return ex.what();
  }
  const ProjectSettingsData& settings = ProjectSettings::data();
  Application::SetIdentifier(settings.packageIdentifier);
  Time::setFixedDeltaTime(settings.fixedStep);
  ProjectSettings::ApplyInputAxes();
  RegisterEngineTypes(TypeRegistry::Instance());
  if (!e.appSubscription) e.appSubscription = Application::Subscribe(ForwardAppNotification);

  if (!e.booted) {
    e.booted = true;
    std::vector<Hook> hooks = std::move(e.startup);
    e.startup.clear();
    for (Hook& hook : hooks) {
      try {
        hook();
      } catch (const ContentError& ex) {
        LogError(ex.what());
        return ex.what();
      } catch (const std::exception& ex) {
        const std::string message = std::string("Start-up failed: ") + ex.what();
        LogError(message);
        return message;
      }
      if (!e.contentError.empty()) return e.contentError;
    }
  }
  std::string first = options.firstScene;
  if (first.empty()) {
    if (settings.scenes.empty()) {
      const std::string message = "ProjectSettings.json: /scenes: the build has no scene to start with";
      LogError(message);
      return message;
    }
    first = settings.scenes.front();
  }
  return SceneManager::LoadScene(first);
}

bool Engine::inUpdatePasses() { return E().inFrame > 0; }

void Engine::RunUpdatePasses() {
  EngineState& e = E();
  ++e.inFrame;
  RunHooks(FramePhase::Physics);
  RunHooks(FramePhase::EventSystem);
  LifecycleAccess::RunStart();
  LifecycleAccess::RunUpdate();
  Routines::ResumeAfterUpdate();
  RunHooks(FramePhase::Animation);
  LifecycleAccess::RunLateUpdate();
  --e.inFrame;
  ProcessPendingDestroys();
  SceneManager::ApplyPendingLoad();
  ProcessPendingDestroys();  // destroys requested by the new scene's Awake / OnEnable
}

namespace {
void PresentIfChanged(Backend& backend, const DrawList& list);
}  // namespace

void Engine::Frame(Backend& backend) {
  EngineState& e = E();
  // Loads requested anywhere in the frame (dispatcher jobs, physics callbacks, rendering,
  // end-of-frame routines) switch at a step 9, never in the middle of a walk.
  ++e.inFrame;
  RunPlatformFrameStart(backend);
  RunUpdatePasses();
  backend.BeginFrame();
  RunHooks(FramePhase::Render);
  LifecycleAccess::RunOnGUI();
  Routines::ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  const DrawList* list = e.drawList ? e.drawList() : nullptr;
  if (list) PresentIfChanged(backend, *list);
  --e.inFrame;
}

// A still screen is not drawn again. Every frame runs in full (input, physics, updates,
// routines, tweens, the draw list is built), so timers, game state and pacing stay exactly as
// they were; only handing the list to the backend is skipped when it would draw the very
// picture the screen already shows. Rasterising is most of a frame's cost on a phone (and all
// of it in a software-rendered window), so a menu or a level waiting for the player costs
// next to nothing.
//
// The test is on the result rather than on a list of causes: a tween, an animator, a routine,
// a physics body, a text change or a texture whose pixels change all show up as a different
// draw list (PresentedFrame compares it command by command, exactly), so nothing has to
// remember to mark itself dirty. On top of that a frame is always presented when input
// arrived in it, when another scene became active in it, and when the backend says the window lost
// its picture (uncovered, resized, restored). A skipped frame calls SkipPresent, where the
// window backend waits out the frame interval as a vsync'd Present would, waking for input.
namespace {

void PresentIfChanged(Backend& backend, const DrawList& list) {
  EngineState& e = E();
  const bool input = Input::feedCount() != e.inputFeeds;
  e.inputFeeds = Input::feedCount();
  const int active = SceneManager::GetActiveScene().handle();
  const bool sceneChanged = active != e.activeScene;
  e.activeScene = active;
  const bool forced = input || sceneChanged || backend.ScreenLost();
  if (!forced && e.onScreen.Matches(list)) {
    backend.SkipPresent();
    return;
  }
  backend.Present(list);
  e.onScreen.Keep(list);
}

}  // namespace

std::string Engine::Run(Backend& backend, const RunOptions& options) {
  EngineState& e = E();
  BeginPlatformRun(backend);
  int frames = 0;
  while (!PlatformShouldStop(backend)) {
    if (options.maxFrames >= 0 && frames >= options.maxFrames) break;
    Frame(backend);
    ++frames;
    if (!e.contentError.empty()) break;
    if (options.until && options.until()) break;
  }
  EndPlatformRun(backend);
  return e.contentError;
}

std::optional<glm::vec2> Engine::ScreenPointOfObject(std::string_view name) {
  GameObject* go = GameObject::Find(name);
  Camera* cam = Camera::main();
  if (!go || !cam) return std::nullopt;
  const glm::vec3 p = cam->WorldToScreenPoint(go->transform()->position());
  return glm::vec2(p.x, p.y);
}

const std::string& Engine::contentError() { return E().contentError; }

void Engine::ReportContentError(const std::string& message) {
  LogError(message);
  if (E().contentError.empty()) E().contentError = message;
}

void Engine::Shutdown() {
  SceneManager::Reset();
  ProcessPendingDestroys();
  Routines::Clear();
}

void Engine::Reset() {
  EngineState& e = E();
  SceneManager::Reset();
  ProcessPendingDestroys();
  Routines::Clear();
  LifecycleAccess::ClearLists();
  if (e.appSubscription) Application::Unsubscribe(e.appSubscription);
  e = EngineState{};
}

}  // namespace engine
