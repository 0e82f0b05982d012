/*
 * Opens an SDL window and renderer and runs them as the engine's platform backend. MakeSdlBackend
 * builds the pieces and releases what it made when a step fails; on success the SdlBackend owns
 * the window, the renderer and the subsystem reference. PumpEvents feeds input and keeps the view
 * size current, Present draws a list and shows it, and SkipPresent only waits. The last two share
 * m_lastFrame for pacing, and a kept copy of the frame serves the screenshots.
 */
#include "backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlInput.h"
#include "backend/sdl/SdlRender.h"
#include "backend/sdl/SdlTextMetrics.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// Takes over the window and renderer passed in and needs SDL's video and event subsystems already
// started; the destructor gives all of these back.
class SdlBackend final : public Backend {
public:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer, SdlOptions options)
      : m_window(window), m_renderer(renderer), m_options(std::move(options)), m_draw(renderer) {
    // No size event has been handled yet, so the view and Screen get their first size here; later
    // changes arrive through SdlInput::Translate, which writes the same m_view.
    UpdateView();
    float ddpi = 0.f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f)
      Screen::SetDpi(ddpi);
    m_frequency = double(SDL_GetPerformanceFrequency());
    m_start = SDL_GetPerformanceCounter();
    m_lastFrame = m_start;
    SDL_DisplayMode mode{};
    // SDL reports a refresh rate of 0 when it is unknown, and 60 then takes its place, which also
    // keeps the next division valid. At 1,000,000,000 ticks a second, 60 Hz gives 16,666,666 ticks
    // a frame.
    const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    m_frameTicks = Uint64(m_frequency / hz);
    if (m_options.audio) AudioDevice::Install(MakeSdlAudioDevice());
  }

  ~SdlBackend() override {
    // Writes only a copy KeepFrame has already made, so a run in which no copy succeeded leaves no
    // file.
    if (!m_options.screenshot.empty() && m_hasFrame) {
      std::string error;
      if (!SaveScreenshot(m_options.screenshot, error)) LogError("Screenshot: " + error);
    }
    if (m_shot) SDL_FreeSurface(m_shot);
    if (m_options.audio) AudioDevice::Install(nullptr);  // closes the mixer while SDL still runs
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  std::string_view Name() const override { return "sdl"; }

  void PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT) {
        const auto w = e.window.event;
        // After these events the picture on display may be gone or the wrong size. The flag stays
        // up until the next Present; SkipPresent does not clear it.
        if (w == SDL_WINDOWEVENT_EXPOSED || w == SDL_WINDOWEVENT_SHOWN || w == SDL_WINDOWEVENT_RESTORED ||
            w == SDL_WINDOWEVENT_SIZE_CHANGED || w == SDL_WINDOWEVENT_MAXIMIZED)
          m_screenLost = true;
      }
      m_input.Translate(e, m_view);
    }
    // Nothing in this class lowers m_quit again, whether it was raised here or by RequestQuit.
    if (m_input.quitRequested()) m_quit = true;
  }

  double NowSeconds() override { return double(SDL_GetPerformanceCounter() - m_start) / m_frequency; }
  bool QuitRequested() const override { return m_quit; }
  void RequestQuit() override { m_quit = true; }

  void Present(const DrawList& list) override {
    // The clip rectangle is renderer state that outlives a frame, so each list starts without one.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_draw.Draw(list);
    // Pixels are read back on each Present because any frame may turn out to be the last; without
    // a screenshot path this cost is avoided.
    if (!m_options.screenshot.empty()) KeepFrame();
    SDL_RenderPresent(m_renderer);
    m_screenLost = false;
    m_lastFrame = SDL_GetPerformanceCounter();
  }

  // With vsync a Present waits for the display; a skipped one waits the same frame interval
  // (counted from the previous frame's end) so the loop keeps its rate instead of spinning,
  // and returns at once when an event arrives. Without vsync the loop runs free either way.
  void SkipPresent() override {
    const Uint64 due = m_lastFrame + m_frameTicks;
    Uint64 now = SDL_GetPerformanceCounter();
    if (m_options.vsync && now < due) {
      // The now < due test keeps this unsigned subtraction from wrapping. The result rounds down:
      // 16,666,666 ticks at 1,000,000,000 a second give 16 ms, and less than a millisecond gives 0
      // and no wait.
      const int ms = int((due - now) * 1000 / Uint64(m_frequency));
      // With a null event SDL leaves the event that ended the wait in the queue, so the next
      // PumpEvents still receives it.
      if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
      now = SDL_GetPerformanceCounter();
    }
    m_lastFrame = now;
  }

  bool ScreenLost() const override { return m_screenLost; }

  bool OpenURL(std::string_view url) override {
    const std::string u(url);
    if (SDL_OpenURL(u.c_str()) == 0) return true;
    LogWarning("OpenURL failed for " + u + ": " + SDL_GetError());
    return false;
  }

  bool SaveScreenshot(const std::string& file, std::string& error) {
    if (!m_hasFrame) KeepFrame();
    if (!m_shot) {
      error = std::string("cannot read the frame: ") + SDL_GetError();
      return false;
    }
    if (IMG_SavePNG(m_shot, file.c_str()) != 0) {
      error = "cannot write " + file + ": " + IMG_GetError();
      return false;
    }
    return true;
  }

private:
  void UpdateView() {
    SDL_GetWindowSize(m_window, &m_view.windowWidth, &m_view.windowHeight);
    // The renderer's output size comes first because drawing happens in those pixels; the window's
    // pixel size is the fallback.
    if (SDL_GetRendererOutputSize(m_renderer, &m_view.drawableWidth, &m_view.drawableHeight) != 0)
      SDL_GetWindowSizeInPixels(m_window, &m_view.drawableWidth, &m_view.drawableHeight);
    Screen::SetSize(m_view.drawableWidth, m_view.drawableHeight);
  }

  // Copies the frame drawn so far (before it is presented, while the back buffer is defined).
  void KeepFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // The surface is reused between frames and replaced only when the output size changes, since
    // the read below fills w by h pixels.
    if (m_shot && (m_shot->w != w || m_shot->h != h)) {
      SDL_FreeSurface(m_shot);
      m_shot = nullptr;
    }
    if (!m_shot) m_shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_shot) return;
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_shot->pixels, m_shot->pitch) == 0)
      m_hasFrame = true;
  }

  SDL_Window* m_window;
  SDL_Renderer* m_renderer;
  SdlOptions m_options;
  SdlRenderer m_draw;
  // Must stay below m_draw: members are initialised in declaration order, and this one takes
  // m_draw's fonts.
  SdlTextMetricsInstall m_textMetrics{m_draw.fonts()};  // UI layout measures with the drawn fonts
  SdlInput m_input;
  SdlViewSize m_view;
  SDL_Surface* m_shot = nullptr;
  bool m_hasFrame = false;
  bool m_quit = false;
  // Starts true, so the screen counts as lost until the first Present.
  bool m_screenLost = true;
  double m_frequency = 1.0;
  Uint64 m_start = 0;
  Uint64 m_lastFrame = 0;   // when the last frame was presented or skipped
  Uint64 m_frameTicks = 0;  // one display refresh, in performance-counter ticks
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options, std::string& error) {
  // Touches stay touches and the mouse stays the mouse; Input makes the mouse a finger itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this hint when a texture is created, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(1, options.width), std::max(1, options.height), flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  if (!options.software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) LogInfo(std::string("No accelerated renderer (") + SDL_GetError() + "); using the software one");
  }
  // Reached without a renderer either because options.software skipped the attempt above or
  // because that attempt failed.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  LogInfo(std::string("SDL renderer: ") + (info.name ? info.name : "?") + " on video driver " +
          (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
  return std::make_unique<SdlBackend>(window, renderer, options);
}

// SdlBackend is local to this file, so callers hold a plain Backend and the cast turns other kinds
// away with an error.
bool SaveSdlScreenshot(Backend& backend, const std::string& file, std::string& error) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (!sdl) {
    error = "not an SDL backend";
    return false;
  }
  return sdl->SaveScreenshot(file, error);
}

bool SaveDrawListScreenshot(const DrawList& list, const std::string& file, std::string& error) {
  return SaveDrawListPng(list, file, error);
}

}  // namespace engine
