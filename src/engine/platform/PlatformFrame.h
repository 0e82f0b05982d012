#pragma once
// The platform's share of the frame loop, so that the loop's owner cannot get the order of
// the platform steps wrong:
//
//   BeginPlatformRun(backend);            // once: installs the backend, starts the clocks
//   while (!PlatformShouldStop(backend)) {
//     RunPlatformFrameStart(backend);     // clock, input reset, events, dispatcher
//     ... physics, events, updates, routines, late updates, destroys ...
//     backend.BeginFrame(); ... render ...; backend.Present(list);
//   }
//   EndPlatformRun(backend);              // once: quit notification, backend uninstalled
namespace engine {

class Backend;

void BeginPlatformRun(Backend& backend);
// backend.StartFrame, Time::Advance(backend.NowSeconds()), Input::BeginFrame,
// backend.PumpEvents, then the main-thread dispatcher's Drain.
void RunPlatformFrameStart(Backend& backend);
// The backend's quit request or Application::Quit().
bool PlatformShouldStop(const Backend& backend);
void EndPlatformRun(Backend& backend);

}  // namespace engine
