// The game's input module driven through the headless backend: scripted touches, mouse and
// keys on real UI objects, read back through the shared event log.
#include "common/InputFixture.h"

namespace {

using namespace engine;
using engine::test::DragLog;
using engine::test::EventLog;
using engine::test::PointerLog;
using inputtest::InputTest;
using inputtest::NavLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kTapA = R"("type": "tap", "x": 540, "y": 960)";

class ZRInputModuleTest : public InputTest {
protected:
  void SetUp() override {
    InputTest::SetUp();
    canvas = MakeCanvas();
    a = MakeBox("A", canvas->transform(), {540, 960}, {200, 200});
    Frames(1);  // the module becomes the event system's current one
  }
  Canvas* canvas = nullptr;
  GameObject* a = nullptr;
};

TEST_F(ZRInputModuleTest, TouchNewAndEndedInOnePassGetsDownUpClickInOrder) {
  // The finger goes down under the ban and lifts after it: the module first sees the touch in
  // the pass where it ends, so press and release run together.
  module->SetBan(true);
  PlayNow({Ev(1, R"("type": "down", "x": 540, "y": 960)")}, 2);
  module->SetBan(false);
  PlayNow({Ev(1, R"("type": "up", "x": 540, "y": 960)")}, 2);
  EXPECT_THAT(EventLog(), ElementsAre("A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"));
}

TEST_F(ZRInputModuleTest, BanBlocksPointerNavigationAndScroll) {
  a->AddComponent<NavLog>();
  auto everything = [&] {
    EventLog().clear();
    EventSystem::current()->SetSelectedGameObject(a);
    Input::setMouseAsTouch(true);  // the phone's touch path first, the mouse-only desktop after
    // Keys first: the tap deselects A, which is not a selectable.
    PlayNow({Ev(1, R"("type": "key", "key": "RightArrow")"), Ev(3, R"("type": "key", "key": "Return")"),
             Ev(5, R"("type": "key", "key": "Escape")"), Ev(7, kTapA)},
            10);
    UseMouseOnly();
    PlayNow({Ev(1, R"("type": "move", "x": 540, "y": 960, "device": "mouse")"), Ev(2, R"("type": "scroll", "dy": 1)")},
            3);
    PlayNow({Ev(1, R"("type": "move", "x": 10, "y": 10, "device": "mouse")")}, 2);
    return EventLog();
  };
  module->SetBan(true);
  EXPECT_THAT(everything(), IsEmpty());
  module->SetBan(false);
  EXPECT_THAT(everything(), ElementsAre("A:Move Right", "A:Submit", "A:Cancel", "A:Enter", "A:Down", "A:Up",
                                        "A:Click", "A:Exit", "A:Enter", "A:Scroll", "A:Exit"));
}

TEST_F(ZRInputModuleTest, FingerHeldAcrossTheBan) {
  struct Case {
    const char* name;
    bool liftDuringBan;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      // Lifted during the ban: no up or click ever; the record goes once no finger is down.
      {"lifted during the ban", true, {"A:Enter", "A:Down"}},
      // Still down when the ban ends: the old record carries on to up and click.
      {"lifted after the ban", false, {"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventLog().clear();
    PlayNow({Ev(1, R"("type": "down", "x": 540, "y": 960)")}, 2);
    module->SetBan(true);
    if (c.liftDuringBan) PlayNow({Ev(1, R"("type": "up", "x": 540, "y": 960)")}, 3);
    EXPECT_NE(module->GetCurPointerData(0), nullptr);
    module->SetBan(false);
    if (!c.liftDuringBan) PlayNow({Ev(1, R"("type": "up", "x": 540, "y": 960)")}, 2);
    Frames(1);
    EXPECT_EQ(module->GetCurPointerData(0), nullptr);
    EXPECT_EQ(EventLog(), c.events);
  }
}

// Reads the finger's record late in every frame, after the module has run.
struct ReleaseProbe : Component {
  Zarn::ZRInputModule* module = nullptr;
  std::vector<std::string> seen;
  bool released = false;
  void LateUpdate() override {
    PointerEventData* data = module->GetCurPointerData(0);
    const auto& touches = Input::touches();
    const bool ending = !touches.empty() && touches[0].phase == TouchPhase::Ended;
    if (ending) {
      GameObject* hit = data ? data->pointerCurrentRaycast.object() : nullptr;
      seen.push_back("release: " + (data ? (hit ? hit->name() : "no hit") : "absent"));
      released = true;
    } else if (released && touches.empty()) {
      seen.push_back(std::string("after: ") + (data ? "present" : "absent"));
      released = false;
    }
  }
};

TEST_F(ZRInputModuleTest, CurPointerDataLastsUntilTheFrameAfterRelease) {
  MakeBox("B", canvas->transform(), {540, 400}, {200, 200});
  auto* probe = GameObject::Create("Probe")->AddComponent<ReleaseProbe>();
  probe->module = module;
  PlayNow({Ev(1, R"("type": "drag", "x": 540, "y": 960, "toX": 540, "toY": 400, "frames": 3)")}, 8);
  // The record of release holds the hit under the finger there, not the pressed object.
  EXPECT_THAT(probe->seen, ElementsAre("release: B", "after: absent"));
  // Asking never creates a record.
  EXPECT_EQ(module->GetCurPointerData(7), nullptr);
  EXPECT_EQ(module->GetCurPointerData(7), nullptr);
}

TEST_F(ZRInputModuleTest, ClickCountsOnlyOnAMouseDevice) {
  auto* log = a->GetComponent<PointerLog>();
  auto counts = [&](const std::string& device) {
    std::vector<int> seen;
    // Taps 0.1 s apart: a double click by time, but touch records are fresh each time.
    for (int i = 0; i < 2; ++i) {
      PlayNow({Ev(1, std::string(kTapA) + R"(, "device": ")" + device + "\"")}, 6);
      seen.push_back(log->lastClickCount);
    }
    return seen;
  };
  EXPECT_THAT(counts("touch"), ElementsAre(1, 1));
  UseMouseOnly();
  EXPECT_THAT(counts("mouse"), ElementsAre(1, 2));
}

TEST_F(ZRInputModuleTest, LiftAfterDragSendsUpDropEndDragExit) {
  // The item lies over A (a later sibling), so A sees nothing.
  MakeBox<DragLog>("Item", canvas->transform(), {540, 960}, {200, 200});
  MakeBox<DragLog>("Target", canvas->transform(), {540, 400}, {200, 200});
  PlayNow({Ev(1, R"("type": "drag", "x": 540, "y": 960, "toX": 540, "toY": 400, "frames": 5)")}, 9);
  EXPECT_THAT(EventLog(), ElementsAre("Item:Enter", "Item:Down", "Item:InitDrag", "Item:Exit", "Item:BeginDrag",
                                      "Target:Enter", "Item:Up", "Target:Drop", "Item:EndDrag", "Target:Exit"));
}

TEST_F(ZRInputModuleTest, ArrowsMoveWithRepeatEnterSubmitsEscapeCancels) {
  struct Timed : NavLog {
    std::vector<float> moves;
    void OnMove(AxisEventData& e) override {
      if (e.moveDir == MoveDirection::Right) moves.push_back(Time::unscaledTime());
    }
  };
  auto* nav = a->AddComponent<Timed>();
  EventSystem::current()->SetSelectedGameObject(a);
  PlayNow({Ev(1, R"("type": "keydown", "key": "RightArrow")"), Ev(58, R"("type": "keyup", "key": "RightArrow")"),
           Ev(60, R"("type": "key", "key": "Return")"), Ev(62, R"("type": "key", "key": "Escape")")},
          64);
  // One move, the next after the repeat delay, then one per 1 / inputActionsPerSecond.
  ASSERT_GE(nav->moves.size(), 4u);
  const float frame = 1.f / 60.f;
  EXPECT_NEAR(nav->moves[1] - nav->moves[0], 0.5f, frame * 1.5f);
  for (std::size_t i = 2; i < nav->moves.size(); ++i) EXPECT_NEAR(nav->moves[i] - nav->moves[i - 1], 0.1f, frame * 1.5f);
  EXPECT_THAT(EventLog(), ElementsAre("A:Submit", "A:Cancel"));
}

TEST_F(ZRInputModuleTest, WithoutFocusOnlyTheDesktopIgnoresInput) {
  struct Case {
    RuntimePlatform platform;
    bool ignores;
  };
  for (const Case& c : {Case{RuntimePlatform::Linux, true}, Case{RuntimePlatform::Windows, true},
                        Case{RuntimePlatform::MacOS, true}, Case{RuntimePlatform::Android, false}}) {
    SCOPED_TRACE(int(c.platform));
    Application::SetPlatform(c.platform);
    EXPECT_EQ(module->ShouldIgnoreEventsOnNoFocus(), c.ignores);
    EventLog().clear();
    PlayNow({Ev(1, R"("type": "focus", "value": false)"), Ev(2, kTapA), Ev(5, R"("type": "focus", "value": true)")}, 6);
    EXPECT_EQ(EventLog().empty(), c.ignores);
  }
}

}  // namespace
