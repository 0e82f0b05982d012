/*
 * Checks how JSON text becomes a list of input events, without running any of them. Parsing yields
 * either a script or an error string, and the error starts with the source name and the JSON path
 * of the offending value. The tests cover rejected inputs, the fields filled in for accepted
 * events, and a file that can't be opened.
 */
#include "backend/headless/InputScript.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(InputScript, ErrorsNameFileAndJsonPath) {
  // Pairs an input with the start of its expected error. A bad value is reported at its own path,
  // such as /0/x, while a missing member or a conflict between members is reported at the event,
  // such as /0. With the "events" wrapper the path gains that step: /events/1 is the second event.
  const std::pair<const char*, const char*> cases[] = {
      {"[{", "s.json: /0: invalid JSON: "},
      {R"([{"frame": 1e400, "type": "quit"}])", "s.json: /0/frame: invalid JSON: number overflow"},
      {"42", "s.json: /: expected an array of events or an object with \"events\""},
      {R"({"evnts": []})", "s.json: /evnts: unknown member (expected \"events\")"},
      {R"({"events": {}})", "s.json: /events: expected an array of events"},
      {R"({"events": [{"frame": 1, "type": "tap", "x": 1, "y": 2}, 7]})", "s.json: /events/1: expected an event object"},
      {R"([{"frame": 1, "type": "poke"}])", "s.json: /0/type: unknown event type \"poke\" (expected down, up,"},
      {R"([{"frame": 1}])", "s.json: /0: missing \"type\""},
      {R"([{"type": "quit"}])", "s.json: /0: give exactly one of \"frame\" and \"t\""},
      {R"([{"frame": 1, "t": 0, "type": "quit"}])", "s.json: /0: give exactly one of \"frame\" and \"t\""},
      {R"([{"frame": 0, "type": "quit"}])", "s.json: /0/frame: expected an integer from 1 to"},
      {R"([{"frame": 1.5, "type": "quit"}])", "s.json: /0/frame: expected integer"},
      {R"([{"t": -1, "type": "quit"}])", "s.json: /0/t: expected seconds >= 0"},
      {R"([{"t": "1", "type": "quit"}])", "s.json: /0/t: expected number"},
      {R"([{"frame": 1, "type": "tap", "x": "1", "y": 2}])", "s.json: /0/x: expected number"},
      {R"([{"frame": 1, "type": "tap", "x": 1}])", "s.json: /0: \"x\" needs \"y\""},
      {R"([{"frame": 1, "type": "tap"}])", "s.json: /0: needs \"x\" and \"y\" or \"object\""},
      {R"([{"frame": 1, "type": "tap", "x": 1, "y": 1, "object": "A"}])", "s.json: /0: give either \"x\"/\"y\" or \"object\", not both"},
      {R"([{"frame": 1, "type": "tap", "x": 1, "y": 1, "fram": 2}])", "s.json: /0/fram: unknown member for a \"tap\" event"},
      {R"([{"frame": 1, "type": "tap", "x": 1, "y": 1, "button": 1}])", "s.json: /0/button: applies to \"device\": \"mouse\" only"},
      {R"([{"frame": 1, "type": "tap", "x": 1, "y": 1, "device": "pen"}])", "s.json: /0/device: expected \"touch\" or \"mouse\""},
      {R"([{"frame": 1, "type": "drag", "x": 1, "y": 1}])", "s.json: /0: a drag needs \"toX\" and \"toY\" or \"toObject\""},
      {R"([{"frame": 1, "type": "key", "key": "Esc"}])", "s.json: /0/key: unknown key \"Esc\""},
      {R"([{"frame": 1, "type": "key"}])", "s.json: /0: missing \"key\""},
      {R"([{"frame": 1, "type": "pause", "value": 1}])", "s.json: /0/value: expected true or false"},
      {R"([{"frame": 1, "type": "quit", "x": 1}])", "s.json: /0/x: unknown member for a \"quit\" event"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "s.json", error)) << text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the text after the prefix, such as the JSON library's own detail or a list of types, may
    // vary.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << text << "\n  got: " << error;
  }
}

// The events are deliberately out of time order, 0.5 s and frame 3 ahead of frame 1, so the
// indexes below hold only if the parser doesn't sort them. The top-level "comment" member is
// accepted, unlike other unknown names.
TEST(InputScript, ReadsEveryKindAndKeepsFileOrder) {
  std::string error;
  auto script = InputScript::Parse(R"({"comment": "c", "events": [
      {"t": 0.5, "type": "up", "finger": 2},
      {"frame": 3, "type": "drag", "object": "A", "toX": 1, "toY": 2, "frames": 3, "device": "mouse", "button": 2},
      {"frame": 1, "type": "keydown", "key": "Alpha1"},
      {"frame": 1, "type": "scroll", "dy": -1},
      {"frame": 1, "type": "focus", "value": false}]})",
                                   "ok.json", error);
  ASSERT_TRUE(script) << error;
  const auto& e = script->events();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].type, ScriptEvent::Type::Up);
  // An "up" may leave out its position, which then stays unset rather than becoming (0, 0).
  EXPECT_FALSE(e[0].at.IsSet());
  EXPECT_EQ(e[0].finger, 2);
  // The two ends of a drag are independent: this one starts at a named object and ends at fixed
  // coordinates.
  EXPECT_EQ(e[1].at.object, "A");
  EXPECT_EQ(e[1].to.position, glm::vec2(1, 2));
  EXPECT_EQ(e[1].dragFrames, 3);
  EXPECT_EQ(e[1].button, 2);
  EXPECT_EQ(e[1].path, "/events/1");
  EXPECT_EQ(e[2].key, KeyCode::Alpha1);
  // Only "dy" was given, so the horizontal part falls back to 0.
  EXPECT_EQ(e[3].scroll, glm::vec2(0, -1));
  EXPECT_FALSE(e[4].value);
}

// No document was read, so the message carries the file name without a JSON path.
TEST(InputScript, MissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/x.json", error));
  EXPECT_EQ(error, "/nonexistent/x.json: cannot open the input script");
}

}  // namespace
}  // namespace engine::test
