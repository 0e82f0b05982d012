#pragma once
// The backend without a window: a deterministic clock that advances one fixed step per frame,
// a virtual screen, and input that comes from a script (InputScript.h) or from the test that
// drives it. Used by the tests, CI, --headless runs and autoplay.
//
// Stopping: the loop stops before a frame once any of these holds: RequestQuit() was called
// (or a "quit" event fired, or Application::Quit()), the frame limit is reached (exactly that
// many frames run), or the stop condition answers true.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "backend/headless/InputScript.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Rect.h"

namespace engine {

struct HeadlessSettings {
  double frameTime = 1.0 / 60.0;  // seconds the clock advances per frame; > 0
  int width = 1080;               // virtual screen, pixels (portrait by default)
  int height = 1920;
  float dpi = 440.f;
  std::optional<Rect> safeArea;  // pixels, origin bottom-left; none = the whole screen
  int frameLimit = 0;            // stop after this many frames; 0 = no limit
  bool touchHardware = true;     // behave like a phone: touchSupported without the mouse
};

class HeadlessBackend : public Backend {
public:
  // Places a named object on the screen (screen pixels); nothing when it cannot be found.
  using ObjectLocator = std::function<std::optional<glm::vec2>(std::string_view)>;

  // Applies the screen and input settings at once, so start-up code sees them.
  explicit HeadlessBackend(HeadlessSettings settings = {});

  std::string_view Name() const override { return "headless"; }
  void StartFrame() override { ++m_frame; }
  void PumpEvents() override;
  double NowSeconds() override { return double(m_frame) * m_settings.frameTime; }
  bool QuitRequested() const override;
  void RequestQuit() override { m_quit = true; }
  void Present(const DrawList& list) override;
  void SkipPresent() override { ++m_skipped; }
  bool OpenURL(std::string_view url) override;

  // --- run control ---------------------------------------------------------------------
  void SetFrameLimit(int frames) { m_settings.frameLimit = frames; }
  void SetStopCondition(std::function<bool()> condition) { m_stop = std::move(condition); }
  std::int64_t frame() const { return m_frame; }  // frames started so far
  const HeadlessSettings& settings() const { return m_settings; }
  // Changes the virtual screen between frames (rotation, a resized window).
  void SetScreen(int width, int height, std::optional<Rect> safeArea = std::nullopt);

  // --- script --------------------------------------------------------------------------
  // Installs a script in place of the current one (steps it already scheduled still run).
  // The script's time starts after frame `startFrame`: its "frame": n fires in the
  // backend's frame startFrame + n and its clock reads (frame - startFrame) x frame time, so
  // a script installed between frames with startFrame = frame() plays as if the run had
  // begun there. Failure lines name the script's own frame.
  void SetScript(InputScript script, std::int64_t startFrame = 0);
  // Loads and installs a script file; false with a file-and-path message in `error`.
  bool LoadScript(const std::string& file, std::string& error);
  void SetObjectLocator(ObjectLocator locator) { m_locator = std::move(locator); }
  // Every event has fired and every step it scheduled has been fed.
  bool ScriptDone() const;
  std::int64_t scriptStartFrame() const { return m_scriptStart; }
  // Events that could not be carried out (an object not found), one line each naming the
  // file and the event's JSON path. A run with failures should end non-zero.
  const std::vector<std::string>& ScriptFailures() const { return m_failures; }

  // --- what the game did ---------------------------------------------------------------
  std::int64_t presentedFrames() const { return m_presented; }
  // Frames that drew nothing new and were not presented (the screen stayed as it was).
  std::int64_t skippedFrames() const { return m_skipped; }
  // Called with each presented list (screenshots, render tests).
  void SetPresentHook(std::function<void(const DrawList&)> hook) { m_presentHook = std::move(hook); }
  const std::vector<std::string>& openedURLs() const { return m_urls; }

private:
  // One low-level feed, scheduled for a frame.
  struct Step {
    enum class Kind { TouchDown,
                      TouchMove,
                      TouchUp,
                      MouseMove,
                      MouseButton,
                      Key,
                      Scroll,
                      Focus,
                      Pause,
                      Quit };
    std::int64_t frame;
    Kind kind;
    glm::vec2 position{0.f};
    int id = 0;  // finger or mouse button
    bool down = false;
    KeyCode key = KeyCode::None;
  };

  void FireEvent(const ScriptEvent& e);
  void SchedulePointer(const ScriptEvent& e, std::int64_t frame, Step::Kind touchKind, glm::vec2 at);
  std::optional<glm::vec2> Resolve(const ScriptEvent& e, const ScriptPoint& p, std::string_view member);
  void Apply(const Step& step);
  bool Due(const ScriptEvent& e) const;

  HeadlessSettings m_settings;
  std::int64_t m_frame = 0;
  std::int64_t m_presented = 0;
  std::int64_t m_skipped = 0;
  bool m_quit = false;
  std::function<bool()> m_stop;

  std::optional<InputScript> m_script;
  std::int64_t m_scriptStart = 0;
  std::vector<bool> m_fired;
  std::size_t m_unfired = 0;
  std::vector<Step> m_steps;                               // pending, in scheduling order
  std::vector<std::pair<int, glm::vec2>> m_lastPositions;  // per finger (mouse: -1 - button)
  ObjectLocator m_locator;
  std::vector<std::string> m_failures;

  std::function<void(const DrawList&)> m_presentHook;
  std::vector<std::string> m_urls;
};

}  // namespace engine
