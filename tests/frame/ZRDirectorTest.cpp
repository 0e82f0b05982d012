/*
 * Boots the game through its fixture and checks how the director ties the engine to the frame
 * managers: lifecycle notices become bus tags, the back key runs subscribers, and a newly loaded
 * scene gets its camera fitted to the screen. Failed starts are checked by which managers exist
 * afterwards. The rest covers registrations and routines: a destroyed component's entries
 * disappear, scheduled calls run after LateUpdate, and a routine on the director outlives a scene
 * change. Only the screen fit is tested without booting, as a pure calculation.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "frame/ZRDirectorGo.h"
#include "frame/ZREventManager.h"
#include "frame/ZRSchedule.h"

namespace {

using gametest::GameTest;
using Zarn::ZRDirector;
using Zarn::ZREventManager;

TEST(ZRScreenFitTest, FitsTheReferenceResolution) {
  using Zarn::ScreenAdaptationEnum;
  struct Case {
    ScreenAdaptationEnum mode;
    float w, h;
    float match, uiScale, cameraSize;
  };
  // UIScale is reference units per screen pixel on the matched side, and the camera size is half
  // the screen height in those units at 100 per world unit. For 1080 x 1920 that is 640 / 1080 =
  // 0.592593 and 1920 * 0.592593 / 200 = 5.688889. FixHeight falls back to matching the width
  // there because 1080 / 1920 is slightly narrower than 640 / 1136; at the exact reference ratio
  // it keeps the height.
  const Case cases[] = {
      {ScreenAdaptationEnum::FixHeight, 1080, 1920, 0, 0.592593f, 5.688889f},
      {ScreenAdaptationEnum::FixHeight, 1536, 2048, 1, 0.554688f, 5.68f},
      {ScreenAdaptationEnum::FixHeight, 640, 1136, 1, 1.f, 5.68f},
      {ScreenAdaptationEnum::FixWidth, 1536, 2048, 0, 0.416667f, 4.266667f},
      {ScreenAdaptationEnum::FixWidth, 1080, 2340, 0, 0.592593f, 6.933334f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) +
                 (c.mode == ScreenAdaptationEnum::FixWidth ? " FixWidth" : " FixHeight"));
    const Zarn::ZRScreenFit fit = ZRDirector::CalculateScreenFit(c.w, c.h, {640.f, 1136.f}, c.mode);
    EXPECT_EQ(fit.MatchWidthOrHeight, c.match);
    EXPECT_NEAR(fit.UIScale, c.uiScale, 1e-6);
    EXPECT_NEAR(fit.CameraSize, c.cameraSize, 1e-5);
  }
}

// Records what reaches the bus.
struct TagRecorder {
  std::vector<std::string> tags;
  void Listen(std::string_view tag) {
    // The recorder's address is both the target and what the handler captures, so it must stay in
    // place, and alive, while events can still arrive.
    ZREventManager::SP().AddEvent(
        tag, [this](std::string_view t, const Zarn::ZREventArgs&) { tags.emplace_back(t); }, this);
  }
};

TEST_F(GameTest, PauseSendsLifecycleTagsOnlyWhenFocusAgrees) {
  ASSERT_EQ(BootGame(), "");
  Frames(1);
  TagRecorder rec;
  rec.Listen(ZRDirector::Application_EnterForeground);
  rec.Listen(ZRDirector::Application_EnterBackground);
  rec.Listen(ZRDirector::Application_Exite);
  struct Case {
    bool focused, pause;
    std::vector<std::string> expected;
  };
  // A tag is sent only when the two notices agree: resumed with focus, or paused without it. The
  // mixed pairs send nothing.
  const Case cases[] = {
      {true, false, {"Application_EnterForeground"}},
      {false, true, {"Application_EnterBackground"}},
      {true, true, {}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("focused ") + (c.focused ? "yes" : "no") + ", pause " + (c.pause ? "yes" : "no"));
    engine::Application::NotifyFocus(c.focused);
    // Cleared after the focus notice, so only what the pause notice sends is compared.
    rec.tags.clear();
    engine::Application::NotifyPause(c.pause);
    EXPECT_EQ(rec.tags, c.expected);
  }
  rec.tags.clear();
  engine::Application::NotifyQuit();
  // The recorder also listens for Application_Exite, so comparing the whole list shows that
  // quitting sends the background tag and nothing else.
  EXPECT_EQ(rec.tags, std::vector<std::string>{"Application_EnterBackground"});
}

TEST_F(GameTest, BackKeyRunsTheSubscribersOnlyWhenItGoesDown) {
  ASSERT_EQ(BootGame(), "");
  Frames(1);
  // Feeds a release and then a press within one input frame, which makes a fresh down edge even if
  // the key was held before. Only the update passes run, not a whole frame.
  auto pressEscape = [] {
    engine::Input::BeginFrame();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);  // released since the last press
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    engine::Engine::RunUpdatePasses();
  };
  pressEscape();  // no subscriber: nothing to do, nothing breaks

  int calls = 0;
  const auto id = ZRDirector::EscapeButtonMethod.Add([&] { ++calls; });
  pressEscape();
  EXPECT_EQ(calls, 1);
  // Starting a new input frame clears the edge but leaves the key down.
  engine::Input::BeginFrame();  // still held: no new edge
  engine::Engine::RunUpdatePasses();
  EXPECT_EQ(calls, 1);
  ZRDirector::EscapeButtonMethod.Remove(id);
  pressEscape();
  EXPECT_EQ(calls, 1);
}

TEST_F(GameTest, NewSceneCameraIsPointedAtTheScreenFit) {
  ASSERT_EQ(BootGame(), "");
  Frames(1);
  int ready = 0;
  // Added after the boot and its first frame, so the count covers only the scene loaded below.
  ZRDirector::SceneIsReadyMethod.Add([&] { ++ready; });
  // Projection, size, far plane and depth all differ from what the director sets, so each check
  // below shows a value being replaced. Only x and y of the position are kept.
  const std::string scene = R"({"objects": [{
      "id": 1, "name": "Cam", "tag": "MainCamera", "transform": {"position": [3, 4, -1]},
      "components": [{"type": "Camera", "orthographic": false, "orthographicSize": 2,
                      "farClipPlane": 50}]}]})";
  ASSERT_EQ(engine::SceneManager::LoadSceneFromText("CamScene", scene, "CamScene.scene.json"), "");
  engine::Camera* camera = ZRDirector::SP().MainCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->name(), "Cam");
  EXPECT_TRUE(camera->orthographic());
  EXPECT_NEAR(camera->orthographicSize(), 9.6f, 1e-5);  // 1080 x 1920 screen and reference resolution
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 1010.f);
  EXPECT_EQ(camera->transform()->position(), glm::vec3(3.f, 4.f, -10.f));
  EXPECT_EQ(ZRDirector::SP().CurScene().name(), "CamScene");
  EXPECT_EQ(ready, 1);
}

TEST_F(GameTest, SceneWithoutMainCameraIsAContentError) {
  ASSERT_EQ(BootGame(), "");
  Frames(1);
  engine::LogCapture log;
  ASSERT_EQ(engine::SceneManager::LoadSceneFromText("Bare", R"({"objects": [{"id": 1, "name": "A"}]})",
                                                    "Bare.scene.json"),
            "");
  // The load itself returns no error; the missing camera is reported through the engine's content
  // error instead.
  EXPECT_NE(engine::Engine::contentError().find("MainCamera"), std::string::npos);
  EXPECT_EQ(ZRDirector::SP().MainCamera(), nullptr);
}

TEST_F(GameTest, MissingEngineConfigStopsStartUp) {
  const std::string result = BootGame(gametest::TestData("no_config"));
  EXPECT_NE(result.find(ZRDirector::kNoEngineConfigMessage), std::string::npos) << result;
  // Start-up stops before the managers are made. TrySP is used because it can answer null.
  EXPECT_EQ(ZREventManager::TrySP(), nullptr);
  EXPECT_EQ(Zarn::ZRSchedule::TrySP(), nullptr);
}

TEST_F(GameTest, MissingLaunchClassStopsStartUpAfterTheFrameManagers) {
  const std::string result = BootGame(gametest::TestData("no_launch"));
  EXPECT_NE(result.find(ZRDirector::kNoLaunchClassMessage), std::string::npos) << result;
  // Here the failure comes later: the bus and the scheduler already exist, but no levels have been
  // loaded.
  EXPECT_NE(ZREventManager::TrySP(), nullptr);
  EXPECT_NE(Zarn::ZRSchedule::TrySP(), nullptr);
  EXPECT_EQ(Zarn::LevelVoCfgMgr::SP().LevelVoLists().size(), 0u);
}

// Registers on the bus and the scheduler and never removes itself.
class ForgetfulListener : public engine::Component {
public:
  // Null while Awake runs, which is harmless as Awake only registers. It must be set before the
  // first "Ping" or frame, since both handlers write through it unchecked.
  int* hits = nullptr;
  void Awake() override {
    ZREventManager::SP().AddEvent(
        "Ping", [this](std::string_view, const Zarn::ZREventArgs&) { ++*hits; }, this);
    Zarn::ZRSchedule::SP().AddScheduleEntry(Zarn::ZRLoopHandler(this, &ForgetfulListener::Tick), this);
  }
  void Tick(float) { ++*hits; }
};

TEST_F(GameTest, DestroyedComponentLeavesNoRegistrationBehind) {
  ASSERT_EQ(BootGame(), "");
  Frames(1);
  int hits = 0;
  engine::GameObject* go = engine::GameObject::Create("Listener");
  auto* listener = go->AddComponent<ForgetfulListener>();
  listener->hits = &hits;
  // Taken while the listener is alive, because the pointer may not be used to make a target once
  // the object is destroyed.
  const Zarn::ZRTarget target(listener);
  ZREventManager::SP().ExecuteEvent("Ping");
  // No frame has run yet, so the scheduler has not ticked and the one hit comes from the event.
  EXPECT_EQ(hits, 1);

  engine::DestroyImmediate(go);
  // Both are asked straight after the destruction, before any frame could purge entries: the
  // target must already be gone.
  EXPECT_FALSE(ZREventManager::SP().HasTarget(target));
  EXPECT_FALSE(Zarn::ZRSchedule::SP().HasTarget(target));
  ZREventManager::SP().ExecuteEvent("Ping");
  Frames(2);
  EXPECT_EQ(hits, 1);
}

// Notes the order of the late pass.
class LateRecorder : public engine::Component {
public:
  std::vector<std::string>* order = nullptr;
  void LateUpdate() override {
    if (order) order->push_back("component");
  }
};

struct ScheduleProbe {
  std::vector<std::string>* order = nullptr;
  std::vector<float> deltas;
  // Unlike LateRecorder this does not test for null, so the list has to be given when the probe is
  // made.
  void Tick(float dlt) {
    order->push_back("scheduler");
    deltas.push_back(dlt);
  }
};

TEST_F(GameTest, LateStepRunsAfterEveryComponentWithScaledTime) {
  ASSERT_EQ(BootGame(), "");
  Frames(1);
  std::vector<std::string> order;
  auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<LateRecorder>();
  recorder->order = &order;
  ScheduleProbe probe{&order};
  Zarn::ZRSchedule::SP().AddScheduleEntry(Zarn::ZRLoopHandler(&probe, &ScheduleProbe::Tick), &probe);
  engine::Time::setTimeScale(0.5f);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"component", "scheduler"}));
  ASSERT_EQ(probe.deltas.size(), 1u);
  EXPECT_FLOAT_EQ(probe.deltas[0], engine::Time::deltaTime());
  // One 60th of a second at half speed is about 0.00833.
  EXPECT_NEAR(probe.deltas[0], 0.5f / 60.f, 1e-6);
  // The probe is a plain local object with no destruction notice to the scheduler, so its entry is
  // removed by hand before it goes out of scope.
  Zarn::ZRSchedule::SP().RemoveAllSchedule(&probe);
}

TEST_F(GameTest, RoutinesOnTheDirectorSurviveSceneChanges) {
  ASSERT_EQ(BootGame(), "");
  int frames = 0;
  // The counter comes in as a parameter, which the coroutine copies into its own frame. A capture
  // would live in the lambda object instead and could be gone when the routine resumes.
  auto count = [](int* n) -> engine::Routine {
    for (;;) {
      ++*n;
      co_await engine::NextFrame();
    }
  };
  ZRDirector::SP().StartRoutine(count(&frames), "count");
  Frames(3);  // the first frame leaves the launch scene for the first level
  EXPECT_GE(frames, 3);
  // The routine never ends by itself and writes to a local variable, so it must be stopped before
  // the test returns.
  ZRDirector::SP().StopRoutine(std::string_view("count"));
  const int stopped = frames;
  Frames(2);
  EXPECT_EQ(frames, stopped);
}

}  // namespace
