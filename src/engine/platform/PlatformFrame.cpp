/*
 * Brackets a run by installing the backend and removing it again, with the per-frame steps and the
 * stop test in between.
 */
#include "engine/platform/PlatformFrame.h"

#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Input.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Time.h"

namespace engine {

void BeginPlatformRun(Backend& backend) {
  Application::SetBackend(&backend);
  Time::StartClock(backend.NowSeconds());
}

void RunPlatformFrameStart(Backend& backend) {
  backend.StartFrame();
  Time::Advance(backend.NowSeconds());
  // Must precede PumpEvents, or it would wipe the edges just fed.
  Input::BeginFrame();
  backend.PumpEvents();
  MainThreadDispatcher::Instance().Drain();
}

bool PlatformShouldStop(const Backend& backend) {
  return backend.QuitRequested() || Application::quitRequested();
}

void EndPlatformRun(Backend&) {
  // Notified first, while the backend is still installed.
  Application::NotifyQuit();
  Application::SetBackend(nullptr);
}

}  // namespace engine
