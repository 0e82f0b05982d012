#pragma once
// Scripted input for the headless backend: a JSON file of timed pointer, key and lifecycle
// events, used by integration tests, CI and the runner's --script.
//
// File: either a bare array of events or an object {"events": [...]} (both may carry a
// "comment" member; the object form leaves room for settings later).
//
// Every event names when it fires, with exactly one of
//   "frame": n   an integer >= 1; frame 1 is the first frame the loop runs
//   "t": s       seconds >= 0 on the headless clock (frame n's clock reads n × frame time);
//                the event fires in the first frame whose clock has reached s
// and its "type". Events due in the same frame fire in file order. Types and members:
//   "down", "up", "move", "tap"   a finger (or the mouse) at a point:
//        "x", "y"      screen pixels, origin bottom-left, y up (as Input reports them), or
//        "object"      the name of an object, placed by the hook the engine installs
//                      (HeadlessBackend::SetObjectLocator); resolved when the event fires
//        "finger"      finger id, default 0 (touch only)
//        "device"      "touch" (default) or "mouse"; the mouse drives finger 0 too
//        "button"      mouse button 0 (left, default), 1 (right), 2 (middle); mouse only
//      "up" may omit the point: the finger lifts where it last was. "tap" is a down in its
//      frame and an up, at the same point, in the next.
//   "drag"      down at the point, then "frames" (default 10, >= 1) moves in as many frames
//               ending on the target, then an up there one frame later. Target: "toX"/"toY"
//               or "toObject". Same "finger", "device", "button" members as above.
//   "key"       "key": a KeyCode name ("Escape" is the back key, "Return", "A", "Alpha1",
//               "UpArrow"...): pressed in its frame, released in the next.
//   "keydown", "keyup"   the same key member; the key stays held between them.
//   "scroll"    "dx", "dy": mouse wheel steps (either may be left out, default 0).
//   "focus", "pause"     "value": true or false, as the OS would report it.
//   "quit"      asks the loop to stop, like closing the window.
// Any other member is an error, so a misspelt member does not pass silently. Errors name the
// file and the JSON pointer of the offending value ("a.json: /events/2/x: expected number").
//
//   {"events": [
//     {"frame": 2, "type": "tap", "object": "StartButton"},
//     {"t": 1.5, "type": "drag", "x": 540, "y": 200, "toObject": "Door", "frames": 20},
//     {"t": 3.0, "type": "key", "key": "Escape"}
//   ]}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/KeyCode.h"

namespace engine {

struct ScriptPoint {
  std::optional<glm::vec2> position;  // set, or
  std::string object;                 // an object name to locate
  bool IsSet() const { return position.has_value() || !object.empty(); }
};

struct ScriptEvent {
  enum class Type { Down,
                    Up,
                    Move,
                    Tap,
                    Drag,
                    Key,
                    KeyDown,
                    KeyUp,
                    Scroll,
                    Focus,
                    Pause,
                    Quit };
  enum class Device { Touch,
                      Mouse };

  Type type = Type::Tap;
  std::optional<int> frame;  // one of frame and time is set
  std::optional<double> time;
  std::string path;  // JSON pointer of the event, for messages

  ScriptPoint at;  // pointer events; may be unset for "up"
  ScriptPoint to;  // drag target
  int dragFrames = 10;
  int finger = 0;
  Device device = Device::Touch;
  int button = 0;
  KeyCode key = KeyCode::None;
  glm::vec2 scroll{0.f};
  bool value = false;  // focus, pause
};

class InputScript {
public:
  // On failure answers nothing and puts one line naming the file and JSON path in `error`.
  static std::optional<InputScript> Load(const std::string& file, std::string& error);
  static std::optional<InputScript> Parse(std::string_view text, std::string fileName,
                                          std::string& error);

  const std::string& fileName() const { return m_fileName; }
  const std::vector<ScriptEvent>& events() const { return m_events; }

private:
  std::string m_fileName;
  std::vector<ScriptEvent> m_events;
};

std::string_view ScriptEventTypeName(ScriptEvent::Type type);

}  // namespace engine
