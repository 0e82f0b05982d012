/*
 * Runs the engine without a window or input device, feeding it screen values and scripted input.
 * PumpEvents fires the script events that are due; FireEvent turns each into steps stamped with a
 * frame, and Apply passes the steps of the current frame to Input or Application. Splitting events
 * into steps lets one event, such as a drag, spread over several frames. Present only counts
 * frames and calls a hook, and opened URLs are recorded instead of shown.
 */
#include "backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Slack for "t" comparisons, so that t = 0.5 fires in frame 30 at 60 frames per second
// although 30 × (1/60) is not exactly 0.5 in binary.
constexpr double kTimeSlack = 1e-9;

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessSettings settings) : m_settings(std::move(settings)) {
  // The finite test is needed besides the comparison, because NaN <= 0.0 is false and would pass.
  if (!std::isfinite(m_settings.frameTime) || m_settings.frameTime <= 0.0) {
    LogError("HeadlessBackend: frame time " + std::to_string(m_settings.frameTime) +
             " refused; using 1/60 s");
    m_settings.frameTime = 1.0 / 60.0;
  }
  SetScreen(m_settings.width, m_settings.height, m_settings.safeArea);
  Screen::SetDpi(m_settings.dpi);
  Input::SetTouchHardware(m_settings.touchHardware);
  Input::SetMousePresent(true);
}

void HeadlessBackend::SetScreen(int width, int height, std::optional<Rect> safeArea) {
  Screen::SetSize(width, height);
  // Reads the size back, so the settings hold what Screen actually took.
  m_settings.width = Screen::width();
  m_settings.height = Screen::height();
  m_settings.safeArea = safeArea;
  if (safeArea) {
    Screen::SetSafeArea(*safeArea);
  } else {
    // Without this, a safe area set by an earlier call would outlive the change of screen.
    Screen::ClearSafeArea();
  }
}

bool HeadlessBackend::QuitRequested() const {
  if (m_quit) return true;
  // A limit of 0 or less means no limit. With a limit of 3, quitting is requested once m_frame
  // reaches 3. The stop hook is asked last, only if nothing else ends the run.
  if (m_settings.frameLimit > 0 && m_frame >= m_settings.frameLimit) return true;
  return m_stop && m_stop();
}

void HeadlessBackend::Present(const DrawList& list) {
  ++m_presented;
  if (m_presentHook) m_presentHook(list);
}

bool HeadlessBackend::OpenURL(std::string_view url) {
  m_urls.emplace_back(url);
  LogInfo("headless: OpenURL " + std::string(url));
  return true;
}

// --- script ------------------------------------------------------------------------------

void HeadlessBackend::SetScript(InputScript script, std::int64_t startFrame) {
  m_scriptStart = startFrame;
  // The bookkeeping is sized from the script before the move below empties it. Steps already
  // queued are kept.
  m_fired.assign(script.events().size(), false);
  m_unfired = script.events().size();
  m_script = std::move(script);
}

bool HeadlessBackend::LoadScript(const std::string& file, std::string& error) {
  auto script = InputScript::Load(file, error);
  // A failed load leaves the current script and its progress untouched.
  if (!script) return false;
  SetScript(std::move(*script));
  return true;
}

// Firing is not enough: a tap fired in frame 10 still has its release queued for frame 11, so the
// script is done only after that pump.
bool HeadlessBackend::ScriptDone() const { return m_unfired == 0 && m_steps.empty(); }

bool HeadlessBackend::Due(const ScriptEvent& e) const {
  const std::int64_t frame = m_frame - m_scriptStart;
  // Frames count from the script's start: with start 100, an event for frame 5 is due at m_frame
  // 105. The comparison also catches events whose frame has passed, and m_fired keeps them from
  // firing twice. An event without a frame must have a time.
  if (e.frame) return *e.frame <= frame;
  return *e.time <= double(frame) * m_settings.frameTime + kTimeSlack;
}

void HeadlessBackend::PumpEvents() {
  if (m_script) {
    const auto& events = m_script->events();
    // Scans the whole list instead of stopping at the first event not yet due, so events need not
    // be in time order.
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (m_fired[i] || !Due(events[i])) continue;
      m_fired[i] = true;
      --m_unfired;
      FireEvent(events[i]);
    }
  }
  // Steps keep their scheduling order; those of later frames wait.
  std::vector<Step> later;
  std::vector<Step> now;
  // Events fired above queue behind older steps. If a tap from frame 10 left its release for frame
  // 11 and another tap fires in 11, the release is applied before the new press.
  for (auto& s : m_steps) (s.frame <= m_frame ? now : later).push_back(s);
  m_steps = std::move(later);
  for (const auto& s : now) Apply(s);
}

std::optional<glm::vec2> HeadlessBackend::Resolve(const ScriptEvent& e, const ScriptPoint& p,
                                                  std::string_view member) {
  // An explicit position wins over an object name. If neither gives a point, the failure is logged
  // and kept, and the caller drops the event; it already counts as fired, so it is not retried.
  if (p.position) return p.position;
  std::optional<glm::vec2> at;
  if (m_locator) at = m_locator(p.object);
  if (!at) {
    std::string why = m_locator ? "no object named \"" + p.object + "\" on screen"
                                : "cannot place \"" + p.object + "\": no object locator installed";
    std::string line = m_script->fileName() + ": " + e.path + "/" + std::string(member) + ": " +
                       why + " (frame " + std::to_string(m_frame - m_scriptStart) + ")";
    LogError(line);
    m_failures.push_back(std::move(line));
  }
  return at;
}

void HeadlessBackend::SchedulePointer(const ScriptEvent& e, std::int64_t frame, Step::Kind touchKind,
                                      glm::vec2 at) {
  if (e.device == ScriptEvent::Device::Touch) {
    m_steps.push_back(Step{frame, touchKind, at, e.finger});
    return;
  }
  // The mouse moves before its button changes, so the press or release happens at the target
  // point. A plain move queues no button step.
  m_steps.push_back(Step{frame, Step::Kind::MouseMove, at});
  if (touchKind != Step::Kind::TouchMove) {
    m_steps.push_back(Step{frame, Step::Kind::MouseButton, at, e.button, touchKind == Step::Kind::TouchDown});
  }
}

void HeadlessBackend::FireEvent(const ScriptEvent& e) {
  using T = ScriptEvent::Type;
  using K = Step::Kind;
  const std::int64_t f = m_frame;
  switch (e.type) {
    case T::Down:
    case T::Move:
    case T::Tap:
    case T::Drag: {
      const auto at = Resolve(e, e.at, e.at.object.empty() ? "x" : "object");
      if (!at) return;
      if (e.type == T::Move) {
        SchedulePointer(e, f, K::TouchMove, *at);
      } else if (e.type == T::Down) {
        SchedulePointer(e, f, K::TouchDown, *at);
      } else if (e.type == T::Tap) {
        SchedulePointer(e, f, K::TouchDown, *at);
        // The release comes one frame later, so the press is held across a frame boundary.
        SchedulePointer(e, f + 1, K::TouchUp, *at);
      } else {
        // Both ends are resolved before anything is queued; otherwise a missing target would leave
        // a press with no release.
        const auto to = Resolve(e, e.to, e.to.object.empty() ? "toX" : "toObject");
        if (!to) return;
        SchedulePointer(e, f, K::TouchDown, *at);
        // With dragFrames 4 and x going from 100 to 200, the press is at 100 in frame f, the moves
        // reach 125, 150, 175 and 200 in f+1 to f+4, and the release follows in f+5.
        for (int i = 1; i <= e.dragFrames; ++i) {
          const float k = float(i) / float(e.dragFrames);
          SchedulePointer(e, f + i, K::TouchMove, *at + (*to - *at) * k);
        }
        SchedulePointer(e, f + e.dragFrames + 1, K::TouchUp, *to);
      }
      return;
    }
    case T::Up: {
      // An Up without a point releases where the pointer was last: the mouse position from Input,
      // or the finger's remembered point. A finger with no remembered point is released at the
      // origin.
      glm::vec2 at{0.f};
      if (e.at.IsSet()) {
        const auto p = Resolve(e, e.at, e.at.object.empty() ? "x" : "object");
        if (!p) return;
        at = *p;
      } else if (e.device == ScriptEvent::Device::Mouse) {
        at = Input::mousePosition();
      } else {
        auto it = std::find_if(m_lastPositions.begin(), m_lastPositions.end(),
                               [&](const auto& entry) { return entry.first == e.finger; });
        if (it != m_lastPositions.end()) at = it->second;
      }
      SchedulePointer(e, f, K::TouchUp, at);
      return;
    }
    case T::Key:
      m_steps.push_back(Step{f, K::Key, {}, 0, true, e.key});
      m_steps.push_back(Step{f + 1, K::Key, {}, 0, false, e.key});
      return;
    case T::KeyDown:
    case T::KeyUp:
      m_steps.push_back(Step{f, K::Key, {}, 0, e.type == T::KeyDown, e.key});
      return;
    case T::Scroll:
      // The position field carries the scroll amount here, and for focus and pause the down field
      // carries the event's value; Apply reads them back the same way.
      m_steps.push_back(Step{f, K::Scroll, e.scroll});
      return;
    case T::Focus:
      m_steps.push_back(Step{f, K::Focus, {}, 0, e.value});
      return;
    case T::Pause:
      m_steps.push_back(Step{f, K::Pause, {}, 0, e.value});
      return;
    case T::Quit:
      m_steps.push_back(Step{f, K::Quit});
      return;
  }
}

void HeadlessBackend::Apply(const Step& s) {
  using K = Step::Kind;
  // Keeps one entry per finger, overwritten on each touch step, for later Up events that name no
  // point. Mouse steps skip it because Input already holds the mouse position.
  auto remember = [&](int finger, glm::vec2 at) {
    auto it = std::find_if(m_lastPositions.begin(), m_lastPositions.end(),
                           [&](const auto& entry) { return entry.first == finger; });
    if (it == m_lastPositions.end())
      m_lastPositions.emplace_back(finger, at);
    else
      it->second = at;
  };
  switch (s.kind) {
    case K::TouchDown:
      remember(s.id, s.position);
      Input::FeedTouch(s.id, TouchPhase::Began, s.position);
      break;
    case K::TouchMove:
      remember(s.id, s.position);
      Input::FeedTouch(s.id, TouchPhase::Moved, s.position);
      break;
    case K::TouchUp:
      remember(s.id, s.position);
      Input::FeedTouch(s.id, TouchPhase::Ended, s.position);
      break;
    case K::MouseMove: Input::FeedMouseMove(s.position); break;
    case K::MouseButton: Input::FeedMouseButton(s.id, s.down); break;
    case K::Key: Input::FeedKey(s.key, s.down); break;
    case K::Scroll: Input::FeedScroll(s.position); break;
    case K::Focus: Application::NotifyFocus(s.down); break;
    case K::Pause: Application::NotifyPause(s.down); break;
    case K::Quit: RequestQuit(); break;
  }
}

}  // namespace engine
