/*
 * Turns the JSON text of an input script into a list of ScriptEvent values, or into a one-line
 * error. Load reads a file and hands its text to Parse, which finds the event array and gives each
 * element to ReadEvent; that checks and converts the members through an EventReader. A failed
 * check throws ScriptError, which Parse catches, so the first problem ends the parse and no
 * half-read script gets out. The kTypes table serves both directions, name to type and type to
 * name.
 */
#include "backend/headless/InputScript.h"

#include <array>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Type = ScriptEvent::Type;

// Thrown inside the parser only; Parse turns it into the one-line error.
struct ScriptError {
  // JSON pointer of the offending value, "/" for a problem with the root; Parse puts the file name
  // in front.
  std::string path;
  std::string message;
};

// The size is written out, so a new type needs the count raised too. A count larger than the list
// would leave entries with an empty name and type Down.
constexpr std::array<std::pair<std::string_view, Type>, 12> kTypes = {{
    {"down", Type::Down},
    {"up", Type::Up},
    {"move", Type::Move},
    {"tap", Type::Tap},
    {"drag", Type::Drag},
    {"key", Type::Key},
    {"keydown", Type::KeyDown},
    {"keyup", Type::KeyUp},
    {"scroll", Type::Scroll},
    {"focus", Type::Focus},
    {"pause", Type::Pause},
    {"quit", Type::Quit},
}};

// Built from the table, so the error for an unknown type lists a new entry without further
// changes.
std::string TypeList() {
  std::string list;
  for (const auto& [name, type] : kTypes) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// Drag is not included: it takes extra members, and code that wants it as well tests for it
// separately.
bool IsPointer(Type t) { return t == Type::Down || t == Type::Up || t == Type::Move || t == Type::Tap; }
bool IsKey(Type t) { return t == Type::Key || t == Type::KeyDown || t == Type::KeyUp; }

// The members each type accepts besides "frame", "t", "type" and "comment".
std::span<const std::string_view> MembersOf(Type t) {
  // The arrays are static because the returned span only points at them and must stay valid after
  // the return.
  static constexpr std::string_view pointer[] = {"x", "y", "object", "finger", "device", "button"};
  static constexpr std::string_view drag[] = {"x", "y", "object", "toX", "toY", "toObject",
                                              "frames", "finger", "device", "button"};
  static constexpr std::string_view key[] = {"key"};
  static constexpr std::string_view scroll[] = {"dx", "dy"};
  static constexpr std::string_view value[] = {"value"};
  if (IsPointer(t)) return pointer;
  if (t == Type::Drag) return drag;
  if (IsKey(t)) return key;
  if (t == Type::Scroll) return scroll;
  if (t == Type::Focus || t == Type::Pause) return value;
  // Quit ends up here: an empty list, so any member beyond the common ones is refused.
  return {};
}

// Typed access to the members of one event, with errors that carry the member's path. The getters
// expect the member to exist: at() throws the JSON library's own exception, not a ScriptError, so
// callers ask Has first.
class EventReader {
public:
  EventReader(const json& j, std::string path) : m_j(j), m_path(std::move(path)) {}

  std::string PathOf(std::string_view member) const { return m_path + "/" + std::string(member); }
  // An empty member blames the event itself, for a missing member or a wrong combination where no
  // single value is at fault.
  [[noreturn]] void Fail(std::string_view member, std::string message) const {
    throw ScriptError{member.empty() ? m_path : PathOf(member), std::move(message)};
  }
  bool Has(std::string_view member) const { return m_j.contains(member); }

  double Number(std::string_view member) const {
    const json& v = m_j.at(std::string(member));
    // Integers pass as numbers too, so 540 and 540.0 are both accepted.
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(member, "expected number");
    return v.get<double>();
  }
  int Integer(std::string_view member, int min, int max) const {
    const json& v = m_j.at(std::string(member));
    // Goes by how the number is written: 2 passes, 2.0 is a floating-point value and fails.
    if (!v.is_number_integer()) Fail(member, "expected integer");
    const auto n = v.get<long long>();
    // Compared as long long before narrowing, so a value such as 3000000000 is reported instead of
    // being cut to fit an int.
    if (n < min || n > max) {
      Fail(member, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return int(n);
  }
  std::string String(std::string_view member) const {
    const json& v = m_j.at(std::string(member));
    if (!v.is_string()) Fail(member, "expected string");
    std::string s = v.get<std::string>();
    // ScriptPoint reads an empty object name as "not set", so an empty string let through here
    // would look like a missing point.
    if (s.empty()) Fail(member, "expected a non-empty string");
    return s;
  }
  bool Bool(std::string_view member) const {
    const json& v = m_j.at(std::string(member));
    if (!v.is_boolean()) Fail(member, "expected true or false");
    return v.get<bool>();
  }

  // A point from xName/yName or objectName; unset when none of them is present.
  ScriptPoint Point(std::string_view xName, std::string_view yName, std::string_view objectName) const {
    ScriptPoint p;
    const bool hasX = Has(xName), hasY = Has(yName), hasObject = Has(objectName);
    if (hasObject && (hasX || hasY)) {
      Fail("", "give either \"" + std::string(xName) + "\"/\"" + std::string(yName) + "\" or \"" +
                   std::string(objectName) + "\", not both");
    }
    // One coordinate alone is an error that names its partner: with only "toX" the message is
    // "toX" needs "toY".
    if (hasX != hasY) Fail("", "\"" + std::string(hasX ? xName : yName) + "\" needs \"" +
                                   std::string(hasX ? yName : xName) + "\"");
    if (hasX) p.position = glm::vec2(float(Number(xName)), float(Number(yName)));
    if (hasObject) p.object = String(objectName);
    return p;
  }

private:
  // Only a reference, so the JSON value must outlive the reader; ReadEvent keeps both within one
  // call.
  const json& m_j;
  std::string m_path;
};

ScriptEvent ReadEvent(const json& j, const std::string& path) {
  if (!j.is_object()) throw ScriptError{path, "expected an event object"};
  EventReader r(j, path);
  ScriptEvent e;
  e.path = path;

  if (!r.Has("type")) r.Fail("", "missing \"type\"");
  const std::string typeName = r.String("type");
  bool known = false;
  for (const auto& [name, type] : kTypes) {
    if (name == typeName) {
      e.type = type;
      known = true;
    }
  }
  if (!known) r.Fail("type", "unknown event type \"" + typeName + "\" (expected " + TypeList() + ")");

  // Runs before the other members are read, so a key event with "kye" is reported as having an
  // unknown member "kye", not as missing "key".
  for (const auto& [member, value] : j.items()) {
    if (member == "type" || member == "frame" || member == "t" || member == "comment") continue;
    const auto allowed = MembersOf(e.type);
    if (std::find(allowed.begin(), allowed.end(), member) == allowed.end()) {
      r.Fail(member, "unknown member for a \"" + typeName + "\" event");
    }
  }

  const bool hasFrame = r.Has("frame"), hasTime = r.Has("t");
  // Equal flags mean both were given or neither was.
  if (hasFrame == hasTime) r.Fail("", "give exactly one of \"frame\" and \"t\"");
  if (hasFrame) e.frame = r.Integer("frame", 1, 1 << 30);
  if (hasTime) {
    e.time = r.Number("t");
    if (*e.time < 0.0) r.Fail("t", "expected seconds >= 0");
  }

  if (IsPointer(e.type) || e.type == Type::Drag) {
    e.at = r.Point("x", "y", "object");
    if (!e.at.IsSet() && e.type != Type::Up) r.Fail("", "needs \"x\" and \"y\" or \"object\"");
    // The device has to be read before finger and button, whose checks depend on it. Without
    // "device" it stays Touch, so a "button" alone is refused.
    if (r.Has("device")) {
      const std::string device = r.String("device");
      if (device == "touch")
        e.device = ScriptEvent::Device::Touch;
      else if (device == "mouse")
        e.device = ScriptEvent::Device::Mouse;
      else
        r.Fail("device", "expected \"touch\" or \"mouse\"");
    }
    if (r.Has("finger")) {
      if (e.device == ScriptEvent::Device::Mouse) r.Fail("finger", "applies to touch only");
      e.finger = r.Integer("finger", 0, 1 << 20);
    }
    if (r.Has("button")) {
      if (e.device != ScriptEvent::Device::Mouse) r.Fail("button", "applies to \"device\": \"mouse\" only");
      e.button = r.Integer("button", 0, 2);
    }
  }
  if (e.type == Type::Drag) {
    // The start point was already read and required by the pointer block above; only the target is
    // left.
    e.to = r.Point("toX", "toY", "toObject");
    if (!e.to.IsSet()) r.Fail("", "a drag needs \"toX\" and \"toY\" or \"toObject\"");
    if (r.Has("frames")) e.dragFrames = r.Integer("frames", 1, 100000);
  }
  if (IsKey(e.type)) {
    if (!r.Has("key")) r.Fail("", "missing \"key\"");
    const std::string name = r.String("key");
    const auto key = KeyFromName(name);
    // KeyCode::None is the event's "no key" default, so a name that maps to it is refused like an
    // unknown one.
    if (!key || *key == KeyCode::None) r.Fail("key", "unknown key \"" + name + "\"");
    e.key = *key;
  }
  // Both members are optional, and with neither the event is a scroll of (0, 0).
  if (e.type == Type::Scroll) {
    if (r.Has("dx")) e.scroll.x = float(r.Number("dx"));
    if (r.Has("dy")) e.scroll.y = float(r.Number("dy"));
  }
  if (e.type == Type::Focus || e.type == Type::Pause) {
    if (!r.Has("value")) r.Fail("", "missing \"value\"");
    e.value = r.Bool("value");
  }
  return e;
}

}  // namespace

// The view points into the table's string literals, so it stays valid for the whole run. A value
// outside the table gives "?".
std::string_view ScriptEventTypeName(ScriptEvent::Type type) {
  for (const auto& [name, t] : kTypes) {
    if (t == type) return name;
  }
  return "?";
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string fileName,
                                              std::string& error) {
  json root;
  if (engine::JsonParseFailure failure; !engine::TryParseJson(text, root, failure)) {
    error = fileName + ": " + (failure.path.empty() ? "" : failure.path + ": ") + "invalid JSON: " + failure.what;
    return std::nullopt;
  }

  InputScript script;
  // The name is moved only after the JSON error above has used it; from here on messages take it
  // from the script.
  script.m_fileName = std::move(fileName);
  try {
    const json* list = &root;
    // Stays empty for a bare array, so its third event is "/2", while in the object form it is
    // "/events/2".
    std::string base;
    if (root.is_object()) {
      for (const auto& [member, value] : root.items()) {
        if (member != "events" && member != "comment") {
          throw ScriptError{"/" + member, "unknown member (expected \"events\")"};
        }
      }
      if (!root.contains("events")) throw ScriptError{"/", "missing \"events\""};
      list = &root["events"];
      base = "/events";
      if (!list->is_array()) throw ScriptError{base, "expected an array of events"};
    } else if (!root.is_array()) {
      throw ScriptError{"/", "expected an array of events or an object with \"events\""};
    }
    // Events keep their file order and are not sorted by time.
    for (std::size_t i = 0; i < list->size(); ++i) {
      script.m_events.push_back(ReadEvent((*list)[i], base + "/" + std::to_string(i)));
    }
  } catch (const ScriptError& e) {
    error = script.m_fileName + ": " + e.path + ": " + e.message;
    return std::nullopt;
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  // Binary mode hands Parse the bytes as stored, without newline translation.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open the input script";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file, error);
}

}  // namespace engine
