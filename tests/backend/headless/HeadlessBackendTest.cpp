/*
 * Runs the backend without a window through whole platform runs and checks what game code would
 * see each frame. A backend gets its settings, script or stop condition first; the loop then
 * starts frames until the platform says stop, and a probe reads the engine's static input, time
 * and application state after each start. Scripted events therefore show up as touches, keys and
 * notifications tied to a frame number. Because that state is shared and outlives a single
 * backend, tests that run several loops reset the application between them.
 */
#include "backend/headless/HeadlessBackend.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlatformFixture.h"
#include "engine/platform/PlatformFrame.h"

namespace engine::test {
namespace {

using HeadlessTest = PlatformTest;

// The platform's part of the loop, with a probe after each frame's start.
int RunLoop(HeadlessBackend& backend, const std::function<void()>& probe = {}, int safetyLimit = 10000) {
  // Begin and end bracket the frames, and the stop check comes before each start, so a stop raised
  // in frame 7 gives a count of 7. The safety limit turns a run that never stops into a wrong
  // frame count instead of a hang.
  BeginPlatformRun(backend);
  int frames = 0;
  while (!PlatformShouldStop(backend) && frames < safetyLimit) {
    RunPlatformFrameStart(backend);
    ++frames;
    if (probe) probe();
  }
  EndPlatformRun(backend);
  return frames;
}

// Gives one "Phase@x,y" entry per touch, separated by spaces, or an empty string without touches.
// The phase value indexes the names, so their order must match the enum's. Coordinates are cut to
// whole pixels.
std::string TouchSummary() {
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::string out;
  for (const Touch& t : Input::touches()) {
    if (!out.empty()) out += ' ';
    out += std::string(names[int(t.phase)]) + "@" + std::to_string(int(t.position.x)) + "," +
           std::to_string(int(t.position.y));
  }
  return out;
}

TEST_F(HeadlessTest, ClockScreenAndRunLimits) {
  HeadlessSettings settings;
  settings.frameTime = 0.05;
  settings.width = 1170;
  settings.height = 2532;
  settings.safeArea = Rect{0, 102, 1170, 2289};
  settings.frameLimit = 7;
  HeadlessBackend backend(settings);
  // Start-up code runs before the first frame and must already see the virtual screen.
  EXPECT_EQ(Screen::width(), 1170);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 102, 1170, 2289}));

  // Seven frames of 0.05 s make 0.35 s on both the engine's clock and the backend's.
  EXPECT_EQ(RunLoop(backend), 7);
  EXPECT_EQ(Time::frameCount(), 7);
  EXPECT_NEAR(Time::timeAsDouble(), 0.35, 1e-9);
  EXPECT_NEAR(backend.NowSeconds(), 0.35, 1e-9);
  EXPECT_TRUE(Application::isQuitting());

  HeadlessBackend untilCondition;
  // The condition reads the backend it belongs to, captured by reference. It first holds once
  // frame 3 has started, so the loop ends with three frames counted.
  untilCondition.SetStopCondition([&] { return untilCondition.frame() == 3; });
  // The run before left the application quitting, and that state is static, so it is cleared
  // before another loop begins.
  Application::Reset();
  EXPECT_EQ(RunLoop(untilCondition), 3);

  HeadlessBackend quitByGame;
  Application::Reset();
  // The count of 2 is reached only because frame numbers start again with each run; carried on
  // from the earlier runs, they would already be past it.
  EXPECT_EQ(RunLoop(quitByGame, [] { if (Time::frameCount() == 2) Application::Quit(); }), 2);
  EXPECT_TRUE(quitByGame.QuitRequested());
}

TEST_F(HeadlessTest, SampleScriptDrivesInputAndLifecycle) {
  HeadlessBackend backend;  // 60 frames per second
  std::string error;
  ASSERT_TRUE(backend.LoadScript(QUILLON_TEST_DATA "/backend/sample.script.json", error)) << error;
  // Stands in for a scene: scripted events that name an object get their screen position from
  // here, and an empty result means the object can't be placed.
  backend.SetObjectLocator([](std::string_view name) -> std::optional<glm::vec2> {
    if (name == "Key") return glm::vec2(100, 100);
    if (name == "Door") return glm::vec2(500, 900);
    return std::nullopt;
  });
  std::vector<std::string> notes;
  Application::Subscribe([&](AppNotification what, bool value) {
    // Each note reads frame, notification number, then + or - for the value: "90:1+" is
    // notification 1 with true in frame 90.
    notes.push_back(std::to_string(Time::frameCount()) + ":" + std::to_string(int(what)) + (value ? "+" : "-"));
  });

  std::map<int, std::string> touches;
  // Frames count from 1, so a 0 left here means the press was never seen.
  int escapeFrame = 0, mouseDownFrame = 0;
  const int frames = RunLoop(backend, [&] {
    touches[Time::frameCount()] = TouchSummary();
    if (Input::GetKeyDown(KeyCode::Escape)) escapeFrame = Time::frameCount();
    if (Input::GetMouseButtonDown(0)) mouseDownFrame = Time::frameCount();
  });

  // At 60 frames per second, 2.0 s falls on frame 120.
  EXPECT_EQ(frames, 120);  // "quit" at t = 2.0
  EXPECT_TRUE(backend.ScriptDone());
  EXPECT_TRUE(backend.ScriptFailures().empty());
  EXPECT_EQ(touches[1], "");
  EXPECT_EQ(touches[2], "Began@540,960");
  EXPECT_EQ(touches[3], "Ended@540,960");
  EXPECT_EQ(touches[4], "");
  // The drag fires at t = 0.5 (frame 30): down on Key, four moves ending on Door, then up.
  EXPECT_EQ(touches[30], "Began@100,100");
  EXPECT_EQ(touches[31], "Moved@200,300");
  EXPECT_EQ(touches[34], "Moved@500,900");
  EXPECT_EQ(touches[35], "Ended@500,900");
  // The mouse tap reaches touch code as finger 0.
  EXPECT_EQ(mouseDownFrame, 60);
  EXPECT_EQ(touches[60], "Began@100,100");
  EXPECT_EQ(escapeFrame, 72);
  EXPECT_EQ(notes, (std::vector<std::string>{"90:1+", "96:1-", "120:2+"}));
}

TEST_F(HeadlessTest, UnplaceableObjectsAreReportedWithFileAndPath) {
  std::string error;
  auto script = InputScript::Parse(R"([{"frame": 1, "type": "tap", "object": "Ghost"},
                                       {"frame": 2, "type": "down", "x": 5, "y": 6}])",
                                   "ghost.json", error);
  ASSERT_TRUE(script) << error;
  HeadlessBackend backend;
  backend.SetScript(*script);
  // The run ends in the frame of the "down" event, so its touch is still in the Began phase when
  // it is read after the loop.
  backend.SetFrameLimit(2);
  LogCapture log;
  RunLoop(backend);
  ASSERT_EQ(backend.ScriptFailures().size(), 1u);
  EXPECT_EQ(backend.ScriptFailures()[0],
            "ghost.json: /0/object: cannot place \"Ghost\": no object locator installed (frame 1)");
  EXPECT_EQ(TouchSummary(), "Began@5,6");  // the rest of the script still runs
}

// A script installed between frames plays as if the run had begun there: frames and seconds
// count from its start frame, and failures name the script's own frame.
TEST_F(HeadlessTest, ScriptInstalledLaterCountsFromItsStartFrame) {
  HeadlessSettings settings;
  settings.frameTime = 0.1;
  HeadlessBackend backend(settings);
  // A locator is installed but finds nothing, which gives a different message from having no
  // locator.
  backend.SetObjectLocator([](std::string_view) { return std::nullopt; });
  std::string error;
  auto script = InputScript::Parse(R"([{"frame": 2, "type": "down", "x": 1, "y": 2},
                                       {"t": 0.3, "type": "up"},
                                       {"t": 0.4, "type": "tap", "object": "Ghost"}])",
                                   "later.json", error);
  ASSERT_TRUE(script) << error;

  std::map<int, std::string> touches;
  BeginPlatformRun(backend);
  for (int frame = 1; frame <= 10; ++frame) {
    RunPlatformFrameStart(backend);
    touches[frame] = TouchSummary();
    // Installed after frame 5 has started, so the script's frame 1 is the run's frame 6. Its frame
    // 2 is then run frame 7, 0.3 s at 0.1 s per frame is run frame 8, and the tap at 0.4 s is run
    // frame 9 but is reported as frame 4.
    if (frame == 5) backend.SetScript(*script, backend.frame());
  }
  EndPlatformRun(backend);

  EXPECT_EQ(backend.scriptStartFrame(), 5);
  EXPECT_EQ(touches[6], "");
  EXPECT_EQ(touches[7], "Began@1,2");
  EXPECT_EQ(touches[8], "Ended@1,2");
  EXPECT_TRUE(backend.ScriptDone());
  EXPECT_EQ(backend.ScriptFailures(),
            (std::vector<std::string>{"later.json: /2/object: no object named \"Ghost\" on screen (frame 4)"}));
}

TEST_F(HeadlessTest, OpenUrlIsRecorded) {
  HeadlessBackend backend;
  Application::SetBackend(&backend);
  EXPECT_TRUE(Application::OpenURL("https://example.org/rate"));
  EXPECT_EQ(backend.openedURLs(), (std::vector<std::string>{"https://example.org/rate"}));
  // The backend is a local, so the static pointer to it is cleared before it goes out of scope.
  Application::SetBackend(nullptr);
}

}  // namespace
}  // namespace engine::test
