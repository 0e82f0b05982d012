/*
 * Runs whole frames on the headless backend and checks what can be seen from outside a scene: the
 * order of frame hooks against component callbacks, application notifications, how a run ends, and
 * where scripted touches land. Hook tests step frames directly with Frames(n). The others load the
 * test content with Engine::Boot and then call Engine::Run, which returns an empty string for a
 * normal end and the error text otherwise. Boot has to come first wherever 'Hero' is looked up,
 * because that object comes from the content.
 */
#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;

class EngineTest : public CoreTest {};

TEST_F(EngineTest, FrameHooksRunInPhaseAndOrder) {
  std::vector<std::string> order;
  auto* rec = GameObject::Create("R")->AddComponent<Recorder>();
  rec->onUpdate = [&](Recorder&) { order.push_back("Update"); };
  rec->onLateUpdate = [&](Recorder&) { order.push_back("LateUpdate"); };
  Engine::AddFrameHook(FramePhase::Render, [&] { order.push_back("Render"); });
  Engine::AddFrameHook(FramePhase::Animation, [&] { order.push_back("Animation"); });
  Engine::AddFrameHook(FramePhase::EventSystem, [&] { order.push_back("EventSystem"); });
  // Physics b is registered first with order 5 and Physics a second with -5, yet a is expected
  // first: within a phase the lower number wins over the order of registration.
  Engine::AddFrameHook(
      FramePhase::Physics, [&] { order.push_back("Physics b"); }, 5);
  Engine::AddFrameHook(
      FramePhase::Physics, [&] { order.push_back("Physics a"); }, -5);
  Engine::AddFrameHook(FramePhase::EndOfFrame, [&] { order.push_back("EndOfFrame"); });
  Frames(1);
  EXPECT_THAT(order, ElementsAre("Physics a", "Physics b", "EventSystem", "Update", "Animation", "LateUpdate",
                                 "Render", "EndOfFrame"));
}

TEST_F(EngineTest, HooksAddedOrRemovedWhileTheirPhaseRuns) {
  std::vector<std::string> order;
  std::uint64_t second = 0;
  // Captures by reference because second gets its id only after this hook is registered; a copy
  // would still hold 0.
  Engine::AddFrameHook(FramePhase::Animation, [&] {
    order.push_back("first");
    Engine::RemoveFrameHook(second);
    static bool added = false;
    if (!added) {
      added = true;
      Engine::AddFrameHook(FramePhase::Animation, [&] { order.push_back("late"); });
    }
  });
  second = Engine::AddFrameHook(FramePhase::Animation, [&] { order.push_back("second"); });
  Frames(2);
  // In frame 1 the first hook removes the second before its turn and adds "late", which has to
  // wait for the next frame. Frame 2 then runs "first" and "late".
  EXPECT_THAT(order, ElementsAre("first", "first", "late"));
}

TEST_F(EngineTest, ApplicationNotificationsReachLiveComponents) {
  struct Listener : Component {
    std::vector<std::string> heard;
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
  };
  ASSERT_EQ(Engine::Boot({TestContentRoot(), ""}), "");
  auto* l = GameObject::Create("L")->AddComponent<Listener>();
  Application::NotifyFocus(false);
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  // The limit of one frame lets Run end by itself. No quit is notified here, so the last entry,
  // "quit", comes from the run ending.
  backend().SetFrameLimit(1);
  EXPECT_EQ(Engine::Run(backend()), "");
  EXPECT_THAT(l->heard, ElementsAre("blur", "pause", "resume", "quit"));
}

TEST_F(EngineTest, AContentErrorInACallbackEndsTheRunWithThatError) {
  ASSERT_EQ(Engine::Boot({TestContentRoot(), ""}), "");
  auto* rec = GameObject::Find("Hero")->GetComponent<Recorder>();
  int updates = 0;
  rec->onUpdate = [&](Recorder&) {
    if (++updates == 3) throw ContentError("Resources/X.asset.json", "/m_A", "expected number");
  };
  LogCapture log;
  EXPECT_EQ(Engine::Run(backend(), {100, {}}), "Resources/X.asset.json: /m_A: expected number");
  // The count stays at 3, so no further Update ran after the throw.
  EXPECT_EQ(updates, 3);

  // Any other exception is logged and the frame goes on.
  Engine::Reset();
  // The reset calls for a new Boot and a new lookup of 'Hero'; rec belongs to the first boot and
  // is not used again.
  ASSERT_EQ(Engine::Boot({TestContentRoot(), ""}), "");
  GameObject::Find("Hero")->GetComponent<Recorder>()->onUpdate = [](Recorder&) { throw std::runtime_error("oops"); };
  int frames = 0;
  EXPECT_EQ(Engine::Run(backend(), {5, [&] { return ++frames == 5; }}), "");
  EXPECT_TRUE(log.Contains("Update of Recorder on 'Hero' failed: oops"));
}

TEST_F(EngineTest, ScriptedTapsOnANamedObjectLandWhereTheMainCameraShowsIt) {
  ASSERT_EQ(Engine::Boot({TestContentRoot(), ""}), "");
  GameObject::Find("Hero")->transform()->setLocalPosition({1, 2, 0});
  std::string error;
  // Entry 0 names an object that exists, entry 1 one that does not. The file name is only a label
  // here, and it comes back in the failure text as "tap.json: /1", with the index of the entry.
  auto script = InputScript::Parse(R"([{"frame": 2, "type": "down", "object": "Hero"},
                                       {"frame": 3, "type": "up", "object": "Nobody"}])",
                                   "tap.json", error);
  ASSERT_TRUE(script) << error;
  backend().SetScript(*script);
  backend().SetObjectLocator(&Engine::ScreenPointOfObject);
  std::vector<glm::vec2> seen;
  GameObject::Find("Hero")->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
    for (const Touch& t : Input::touches()) seen.push_back(t.position);
  };
  EXPECT_EQ(Engine::Run(backend(), {4, {}}), "");
  ASSERT_FALSE(seen.empty());
  // Camera at (0, 0) with size 5 on 1080 x 1920: 192 pixels per unit, centre (540, 960).
  EXPECT_NEAR(seen.front().x, 540 + 192, 0.01);
  // 192 is 1920 / (2 * 5). Hero at (1, 2) lands at (732, 1344), so screen y grows upwards.
  EXPECT_NEAR(seen.front().y, 960 + 2 * 192, 0.01);
  // A script entry that cannot be placed is listed here and does not end the run, which returned
  // an empty string above.
  ASSERT_EQ(backend().ScriptFailures().size(), 1u);
  EXPECT_THAT(backend().ScriptFailures()[0], ::testing::HasSubstr("tap.json: /1"));
}
