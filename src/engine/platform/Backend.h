#pragma once
// The seam between the engine and the machine it runs on. A backend owns the window (or the
// lack of one), the clock, the OS event queue and the presentation of a frame's draw list;
// the engine's frame loop drives it and never talks to the OS itself.
//
// What a backend must do, per frame, in the loop's order:
//   1. StartFrame(): a new frame begins (the headless clock ticks here).
//   2. NowSeconds() is read once to advance Time, so that everything in the frame, the
//      events pumped next included, sees the frame's own time and frame count.
//   3. PumpEvents(): translate pending OS events into the neutral platform calls only:
//      Input::Feed* (after the loop has called Input::BeginFrame), Screen::Set*,
//      Application::NotifyFocus / NotifyPause. A close request from the OS sets QuitRequested.
//   ... the engine runs the frame ...
//   4. BeginFrame() just before rendering, Present(list) at the very end of the frame, or
//      SkipPresent() when the frame would draw exactly what the screen shows (Engine.cpp).
// The loop stops when QuitRequested() answers true (checked before every frame); it then
// raises Application::NotifyQuit once. RunPlatformFrameStart() in PlatformFrame.h does steps
// 1-3 plus the input reset and the dispatcher drain in the right order.
#include <string_view>

namespace engine {

class DrawList;

class Backend {
public:
  virtual ~Backend() = default;

  // A short name for logs and the runner ("headless", "sdl").
  virtual std::string_view Name() const = 0;

  // Marks the start of a frame, before the clock is read.
  virtual void StartFrame() {}

  // Reads the OS (or the script) and feeds Input, Screen and Application.
  virtual void PumpEvents() = 0;

  // Monotonic real time in seconds on the backend's own clock. It only has to be consistent
  // with itself; Time works with differences. The headless backend answers frame × step.
  virtual double NowSeconds() = 0;

  // True once the OS, the user, Application::Quit() or a run limit asked the loop to stop.
  virtual bool QuitRequested() const = 0;
  virtual void RequestQuit() = 0;

  // Rendering brackets. The draw list lives only for the call; a backend that wants to keep
  // it must copy what it needs.
  virtual void BeginFrame() {}
  virtual void Present(const DrawList& list) = 0;
  // Instead of Present, for a frame whose picture equals the one on screen: nothing is drawn,
  // but the frame keeps its pace (a backend whose Present waits for vsync waits here too, and
  // wakes early when input arrives).
  virtual void SkipPresent() {}
  // True when the window lost the picture last presented (uncovered, resized, restored), so the
  // next frame must be drawn even if nothing in it changed. Present clears it.
  virtual bool ScreenLost() const { return false; }

  // Opens a web page in the system browser; false when the backend cannot.
  virtual bool OpenURL(std::string_view url) = 0;
};

}  // namespace engine
