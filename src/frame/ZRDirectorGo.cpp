/*
 * Drives the managers from the host component's late pass and turns pause and quit notifications
 * into bus tags. Managers are looked up at each call, so a missing one only skips its own step.
 */
#include "frame/ZRDirectorGo.h"

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "frame/ZRSchedule.h"

namespace Zarn {

namespace {
void Send(std::string_view tag) {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->ExecuteEvent(tag);
}
}  // namespace

ZRDirectorGo::ZRDirectorGo() { setRunsLast(true); }

void ZRDirectorGo::LateUpdate() {
  if (ZREventManager* bus = ZREventManager::TrySP()) bus->Update();
  if (ZRSchedule* schedule = ZRSchedule::TrySP()) schedule->Update(engine::Time::deltaTime());
  if (const auto& updateAudio = ZRDirector::Parts().UpdateAudioManager) updateAudio();
  checkEscapeButton();
}

void ZRDirectorGo::OnApplicationPause(bool pause) {
  // Focus is queried at the time of the notification, and a tag goes out only when both signals
  // agree.
  const bool focused = engine::Application::isFocused();
  if (focused && !pause) {
    Send(ZRDirector::Application_EnterForeground);
  } else if (!focused && pause) {
    Send(ZRDirector::Application_EnterBackground);
  }
}

// Quitting sends the background tag, so its subscribers also run at exit.
void ZRDirectorGo::OnApplicationQuit() { Send(ZRDirector::Application_EnterBackground); }

void ZRDirectorGo::checkEscapeButton() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && ZRDirector::EscapeButtonMethod.HasSubscribers())
    ZRDirector::EscapeButtonMethod.Invoke();
}

}  // namespace Zarn
