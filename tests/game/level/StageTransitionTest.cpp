/*
 * Runs the stage transition components in a booted game with one orthographic camera and checks
 * three results of a switch: the camera's x, the integer global QNGlobalCurStage and the messages
 * sent over the bus. The fixture listens for three tags and stores what arrives in m_sent; Take()
 * hands over that list and empties it, so an expectation covers just what was sent since the
 * previous Take(). Tests drain the list after Init when they want the messages of a later call
 * alone. The last test sends such messages from state machine actions.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "fsm/FsmGlobals.h"
#include "fsm/FsmReader.h"
#include "fsm/StateMachine.h"
#include "game/config/QNConfig.h"
#include "game/config/QNEvent.h"
#include "game/level/QNStageTransition.h"

namespace {

using Zarn::QNEvent;
using Zarn::ZREventArgs;

// One bus message as the HUD would see it: the tag and its integer/bool payload.
struct Sent {
  std::string tag;
  std::vector<int> args;
  // Compares tag and payload, so comparing two vectors of Sent also checks how many messages came
  // and in which order.
  bool operator==(const Sent&) const = default;
};

class StageTest : public gametest::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(BootGame(), "");
    Frames(1);
    const std::string scene = R"({"objects": [{
        "id": 1, "name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 4, -10]},
        "components": [{"type": "Camera", "orthographic": true}]}]})";
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText("Stages", scene, "Stages.scene.json"), "");
    ASSERT_NE(Zarn::ZRDirector::SP().MainCamera(), nullptr);
    // With an interval of 10, stage n is expected at x = (n - 1) * 10, for example stage 3 at 20.
    Zarn::QNConfig::SP().m_QNStageTransitionInterval = 10.f;
    // The variable has to exist as an integer, because Global() reads it as int. It starts at 0,
    // which is no stage number, so a later 1 must have been written.
    fsm::FsmGlobals::Instance().LoadFromText(R"({"variables": {"QNGlobalCurStage": 0}})", "FsmGlobals.json");
    for (std::string_view tag : {QNEvent::QNUI_GameUI_VisbleStageBtnBox, QNEvent::QNUI_GameUI_UpdateStageBtn,
                                 QNEvent::ChangeStage})
      Zarn::ZREventManager::SP().AddEvent(
          tag, [this](std::string_view t, const ZREventArgs& a) {
            // A bool becomes 0 or 1, so one int vector can hold a mixed payload. A value that does
            // not read as an int becomes -99, which no expected message contains.
            Sent s{std::string(t), {}};
            for (const auto& v : a) s.args.push_back(v.Is<bool>() ? int(v.As<bool>()) : v.As<int>(-99));
            m_sent.push_back(std::move(s));
          },
          this);
  }

  void TearDown() override {
    // The handlers capture this, so they must leave the bus before the fixture is destroyed.
    if (auto* bus = Zarn::ZREventManager::TrySP()) bus->RemoveAllEvent(this);
    fsm::FsmGlobals::Instance().Reset();
    GameTest::TearDown();
  }

  template <class T> T* Make() { return engine::GameObject::Create("Stages")->AddComponent<T>(); }

  glm::vec3 CameraAt() const { return Zarn::ZRDirector::SP().MainCamera()->transform()->position(); }
  std::optional<int> Global() const { return fsm::FsmGlobals::Instance().Get<int>("QNGlobalCurStage"); }
  std::vector<Sent> Take() { return std::exchange(m_sent, {}); }

  // Visibility comes first in the payload, then the mask: Box(2, false) is {0, 2}.
  static Sent Box(int mask, bool visible = true) { return {std::string(QNEvent::QNUI_GameUI_VisbleStageBtnBox), {visible, mask}}; }
  // The tests expect -1 for a single stage, 0 on the first of several, 1 in between and 2 on the
  // last.
  static Sent Btn(int position) { return {std::string(QNEvent::QNUI_GameUI_UpdateStageBtn), {position}}; }

  std::vector<Sent> m_sent;
};

TEST_F(StageTest, InitClampsPlacesTheCameraAndTellsTheHud) {
  struct Case {
    int stage, total, expected;
    float x;
    int position;
  };
  const Case cases[] = {
      {5, 3, 3, 20.f, 2},  // above the count: the last stage
      {0, 3, 1, 0.f, 0},   // an unset start stage is stage 1, not 0
      {2, 3, 2, 10.f, 1},
      {1, 1, 1, 0.f, -1},  // a single stage hides both buttons
      {1, 0, 1, 0.f, -1},  // no stage count still shows the one view
  };
  // The cases share one camera, so each x is an absolute place: Init(5, 3) leaves it at 20 and
  // Init(0, 3) has to bring it back to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Init(" << c.stage << ", " << c.total << ")");
    auto* t = Make<Zarn::QNStageTransitionDefault>();
    t->Init(c.stage, c.total);
    EXPECT_EQ(t->CurStage(), c.expected);
    EXPECT_EQ(CameraAt(), glm::vec3(c.x, 4.f, -10.f));  // y and z never change
    EXPECT_EQ(Global(), c.expected);
    EXPECT_EQ(Take(), (std::vector<Sent>{Box(1), Btn(c.position)}));
  }
}

TEST_F(StageTest, TransformMovesTheCameraWritesTheGlobalThenUpdatesButtons) {
  auto* t = Make<Zarn::QNStageTransitionDefault>();
  t->Init(1, 3);
  Take();
  EXPECT_EQ(t->Transform(2), 2);
  EXPECT_EQ(CameraAt().x, 10.f);
  EXPECT_EQ(Global(), 2);
  EXPECT_EQ(Take(), (std::vector<Sent>{Box(1), Btn(1)}));  // box back first, then the buttons
  EXPECT_EQ(t->Transform(3), 3);
  EXPECT_EQ(CameraAt().x, 20.f);
  EXPECT_EQ(Take(), (std::vector<Sent>{Box(1), Btn(2)}));

  // The current stage again: nothing moves and nothing is sent.
  EXPECT_EQ(t->Transform(3), 3);
  EXPECT_TRUE(Take().empty());
  // A target past the end that clamps to the current stage still places the camera once more.
  Zarn::ZRDirector::SP().MainCamera()->transform()->setPosition({1.f, 4.f, -10.f});
  // The request for 9 differs from the current stage 3 before clamping, so it is not skipped as
  // Transform(3) was. The camera stood at x = 1, so 20 can only come from a new placement.
  EXPECT_EQ(t->Transform(9), 3);
  EXPECT_EQ(CameraAt().x, 20.f);
  EXPECT_EQ(Take(), (std::vector<Sent>{Box(1), Btn(2)}));
  // Below 1 selects the first stage.
  EXPECT_EQ(t->Transform(0), 1);
  EXPECT_EQ(CameraAt().x, 0.f);
  EXPECT_EQ(Global(), 1);
}

TEST_F(StageTest, OldTransitionUsesItsFixedSpacing) {
  auto* t = Make<Zarn::QNStageTransitionOld>();
  t->Init(1, 2);
  t->Transform(2);
  EXPECT_FLOAT_EQ(CameraAt().x, 7.5f);  // configured interval is 10
}

TEST_F(StageTest, StagesSwitchWithoutTheGlobalOrWithOneOfAnotherType) {
  // A missing variable and a string both make Get<int> return nothing. The last check in the loop
  // also shows that the switch does not turn the string into a number.
  for (const char* globals : {R"({"variables": {}})", R"({"variables": {"QNGlobalCurStage": "one"}})"}) {
    SCOPED_TRACE(globals);
    fsm::FsmGlobals::Instance().LoadFromText(globals, "FsmGlobals.json");
    auto* t = Make<Zarn::QNStageTransitionDefault>();
    t->Init(1, 2);
    EXPECT_EQ(t->Transform(2), 2);
    EXPECT_EQ(CameraAt().x, 10.f);
    EXPECT_FALSE(Global().has_value());
  }
}

TEST_F(StageTest, FsmTransitionWaitsForItsMachineToJump) {
  engine::GameObject* go = engine::GameObject::Create("Curtain");
  auto* machine = go->AddComponent<fsm::StateMachine>();
  // The states have no actions or transitions, so the machine stays where it is put and the test
  // decides when TransformMiddle runs.
  machine->Load(nlohmann::json::parse(R"({"states": [{"name": "Idle"}, {"name": "StartStageTransform"}]})"),
                fsm::FsmReadContext{"Curtain.json", "", {}, {}});
  auto* t = go->AddComponent<Zarn::QNStageTransitionFsm>();
  t->Init(1, 3);
  Frames(1);  // the machine starts
  Take();

  EXPECT_EQ(t->Transform(2), 2);
  // No frame runs between Transform and this check, so the jump has to happen inside the call.
  EXPECT_EQ(machine->currentStateName(), "StartStageTransform");
  EXPECT_EQ(Global(), 2);        // the stage number is already the new one...
  EXPECT_EQ(CameraAt().x, 0.f);  // ...while the camera still shows the old stage
  EXPECT_TRUE(Take().empty());   // and the box stays hidden
  t->TransformMiddle();
  EXPECT_EQ(CameraAt().x, 10.f);
  EXPECT_EQ(Take(), (std::vector<Sent>{Box(1), Btn(1)}));
}

TEST_F(StageTest, FsmTransitionWithoutMachineIsReportedNotACrash) {
  // The capture must exist before Init, which is where the message is logged.
  engine::LogCapture log;
  auto* t = Make<Zarn::QNStageTransitionFsm>();
  t->Init(1, 2);
  EXPECT_TRUE(log.Contains("no state machine"));
  EXPECT_EQ(t->Transform(2), 2);
  EXPECT_EQ(CameraAt().x, 0.f);
}

TEST_F(StageTest, StageActionsSendTheirEvents) {
  auto* machine = engine::GameObject::Create("Level")->AddComponent<fsm::StateMachine>();
  machine->Load(nlohmann::json::parse(R"({"states": [{"name": "Idle"},
      {"name": "Go", "actions": [{"type": "QNSetStage", "Stage": 2},
                                 {"type": "QNCameraVisbleStageBox", "Visble": false}]},
      {"name": "Show", "actions": [{"type": "QNCameraVisbleStageBox", "Visble": true}]}]})"),
                fsm::FsmReadContext{"Level.json", "", {}, {}});
  Frames(1);
  Take();
  machine->SetState("Go");
  // SetState runs the state's actions at once and in list order, with no frame in between. The box
  // action sends mask 2, where the transitions send 1.
  EXPECT_EQ(Take(), (std::vector<Sent>{{std::string(QNEvent::ChangeStage), {0, 2}}, Box(2, false)}));
  machine->SetState("Show");
  EXPECT_EQ(Take(), (std::vector<Sent>{Box(2, true)}));
}

}  // namespace
