/*
 * Drives the level manager inside a booted game and checks what shows from outside: the active
 * scene, the analytics calls, the stored level types and the order of sent events. A test usually
 * creates a level by id, runs a frame before it touches the level's own objects, then acts through
 * the manager, the state machine or an event. Events land in the fixture's log synchronously, so
 * most checks need no frame between the action and the comparison. What is logged depends on when
 * a test subscribes, before or after the level starts.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "data/QNUserDataManager.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "frame/ZRDirector.h"
#include "game/config/QNEvent.h"
#include "game/inventory/DragEntryComponent.h"
#include "game/inventory/DragManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/QNStageTransition.h"
#include "ui/ZRUIEvent.h"

namespace {

using Zarn::LevelManager;
using Zarn::QNEvent;
using Zarn::ZRUIEvent;

// Gives 0 when the user data holds no record for the id, so a missing record fails a comparison
// instead of dereferencing null.
int LevelType(const std::string& id) {
  auto data = Zarn::QNUserDataManager::SP().GetLevelData(id);
  return data ? data->Type : 0;
}

// A missing camera, a missing raycaster and a disabled one all give false. A test that expects
// false after some action should therefore first assert true, as the win test does.
bool RaycasterOn() {
  engine::Camera* camera = Zarn::ZRDirector::SP().MainCamera();
  auto* raycaster = camera ? camera->gameObject()->GetComponent<engine::Physics2DRaycaster>() : nullptr;
  return raycaster && raycaster->enabled();
}

// A drag image that says when it is dropped or abandoned.
class RecordingDragEntry : public Zarn::DragEntryComponent {
public:
  // Borrowed from the test and dereferenced unchecked by both overrides, so it must be set before
  // the drag starts.
  std::vector<std::string>* log = nullptr;
  void OnDrop(bool, const Zarn::DragDataInfo&) override { log->push_back("drop"); }
  void ForceDestroy() override { log->push_back("drag abandoned"); }
};

class LevelFlowTest : public leveltest::LevelTest {};

TEST_F(LevelFlowTest, CreateLevelLoadsTheRowsSceneAndReportsTheStart) {
  EXPECT_EQ(LevelManager::SP().CurLevelVo(), nullptr);
  LevelManager::SP().CreateLevel("t1");
  ASSERT_NE(LevelManager::SP().CurLevelVo(), nullptr);
  EXPECT_EQ(LevelManager::SP().CurLevelVo()->NextID, "t2");
  EXPECT_EQ(ActiveScene(), "LevelT1");
  EXPECT_EQ(m_analytics->calls, (std::vector<std::string>{"begin:关卡t1"}));

  // An id the table lacks is reported and changes nothing.
  engine::LogCapture capture;
  LevelManager::SP().CreateLevel("nope");
  EXPECT_TRUE(capture.Contains("\"nope\""));
  EXPECT_EQ(LevelManager::SP().CurLevelVo()->ID, "t1");
  EXPECT_EQ(ActiveScene(), "LevelT1");
  EXPECT_EQ(m_analytics->calls.size(), 1u);
}

TEST_F(LevelFlowTest, ResetReloadsTheSceneAndReportsTheStartAgain) {
  LevelManager::SP().CreateLevel("t1");
  Frames(1);
  // The Ref turns false once its object is destroyed, where a raw pointer would dangle and could
  // not be tested after the reload.
  engine::Ref<engine::GameObject> before = Find("Level");
  LevelManager::SP().ResetLevel();
  Frames(1);
  EXPECT_FALSE(before);  // a fresh scene, not the old one kept
  EXPECT_NE(Find("Level"), nullptr);
  EXPECT_EQ(ActiveScene(), "LevelT1");
  EXPECT_EQ(m_analytics->calls, (std::vector<std::string>{"begin:关卡t1", "begin:关卡t1"}));
}

TEST_F(LevelFlowTest, NextLevelFollowsTheChainThenRaisesLevelOver) {
  int over = 0;
  LevelManager::SP().LevelOverAction.Clear();  // the launch's own callback loads "StageScene"
  LevelManager::SP().NextLevel();              // no current level, no subscriber: nothing
  // The id is kept because the subscription is removed again further down.
  const auto id = LevelManager::SP().LevelOverAction.Add([&] { ++over; });

  LevelManager::SP().CreateLevel("t1");
  LevelManager::SP().NextLevel();
  EXPECT_EQ(LevelManager::SP().CurLevelVo()->ID, "t2");
  EXPECT_EQ(ActiveScene(), "LevelT2");
  EXPECT_EQ(over, 0);

  // The row of "t2" has an empty NextID, so there is nothing to load and the callback runs
  // instead, taking the count from 0 to 1.
  LevelManager::SP().NextLevel();
  EXPECT_EQ(over, 1);
  EXPECT_EQ(LevelManager::SP().CurLevelVo()->ID, "t2");  // the last level stays current
  EXPECT_EQ(ActiveScene(), "LevelT2");

  LevelManager::SP().LevelOverAction.Remove(id);
  // The end of the chain is reached a second time, but with the callback removed the count stays
  // at 1.
  LevelManager::SP().NextLevel();
  EXPECT_EQ(over, 1);
}

TEST_F(LevelFlowTest, TransitionCommandShowsItsSceneFirstAndTheLevelWhenAskedFor) {
  LevelManager::SP().Init(std::make_unique<Zarn::LevelTransitionSceneCommand>("StageScene"));
  LevelManager::SP().CreateLevel("t1");
  EXPECT_EQ(ActiveScene(), "StageScene");
  // The start is reported only once the level's own scene loads, not while the transition scene is
  // up.
  EXPECT_TRUE(m_analytics->calls.empty());
  LevelManager::SP().LoadLevel();
  EXPECT_EQ(ActiveScene(), "LevelT1");
  EXPECT_EQ(m_analytics->calls, (std::vector<std::string>{"begin:关卡t1"}));
  LevelManager::SP().ResetLevel();  // a replay skips the transition scene
  EXPECT_EQ(ActiveScene(), "LevelT1");
  EXPECT_EQ(m_analytics->calls.size(), 2u);
}

TEST_F(LevelFlowTest, LaunchLeadsToTheLevelListAfterTheLastLevel) {
  LevelManager::SP().CreateLevel("t2");
  // LevelOverAction is not cleared here, so the callback added at launch is what loads the list
  // scene.
  LevelManager::SP().NextLevel();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "StageScene");
}

TEST_F(LevelFlowTest, WinRunsItsSequenceInOneFrameAndClearsTheSceneOneFrameLater) {
  LevelManager::SP().CreateLevel("t1");
  Frames(1);
  // Both conditions must hold before the win, or the later checks could pass without the win
  // having changed anything.
  ASSERT_EQ(LevelType("t1"), Zarn::UserLevelData::kUnlocked);
  ASSERT_TRUE(RaycasterOn());

  auto* entry = engine::GameObject::Create("DragImage")->AddComponent<RecordingDragEntry>();
  entry->log = &log;
  Zarn::DragManager::SP().StartDrag({entry, {}});
  // Subscribing only now keeps whatever the level sent while starting out of the log. The note
  // samples the state at the moment of each send, which proves order: the raycaster is already off
  // when the touch ban goes out, and the level is already stored as passed when the panel is
  // requested.
  Record({QNEvent::GameTouchBan, QNEvent::LevelWin, ZRUIEvent::UIUserData, ZRUIEvent::UIShow, QNEvent::GameOver},
         [](std::string_view tag) -> std::string {
           if (tag == QNEvent::GameTouchBan) return RaycasterOn() ? " raycaster on" : " raycaster off";
           if (tag == ZRUIEvent::UIShow) return LevelType("t1") == Zarn::UserLevelData::kPassed ? " won" : " not won";
           return "";
         });
  // The whole sequence runs inside this call, as the log is compared with no frame in between.
  Machine()->SendEvent("WIN");

  // In "ZRUIUserData[3,?]" the second argument is neither a bool nor an int, so only its presence
  // is checked.
  EXPECT_EQ(log, (std::vector<std::string>{"drag abandoned", "GameTouchBan[0] raycaster off", "LevelWin[]",
                                           "ZRUIUserData[3,?]", "ZRUIShow[3] won", "GameOver[]"}));
  EXPECT_FALSE(Zarn::DragManager::SP().IsDragging());
  EXPECT_EQ(m_analytics->calls.back(), "completed:关卡t1");
  EXPECT_EQ(LevelType("t2"), Zarn::UserLevelData::kUnlocked);

  // The scene empties in the next frame; the camera and the persistent UI stay.
  EXPECT_NE(Find("Props"), nullptr);
  Frames(1);
  std::vector<std::string> left;
  // This lists only the roots of the active scene. The UI canvas is not among them and gets its
  // own check below.
  for (engine::GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    left.push_back(go->name());
  EXPECT_EQ(left, (std::vector<std::string>{"Main Camera"}));
  EXPECT_NE(Zarn::ZRDirector::SP().ZRUICanvas(), nullptr);
}

TEST_F(LevelFlowTest, LossShowsTheLosePanelWithoutRecordingAnything) {
  LevelManager::SP().CreateLevel("t1");
  Frames(1);
  // LevelWin and UIUserData are recorded although a loss must not send them; their absence from
  // the log is the proof.
  Record({QNEvent::GameTouchBan, QNEvent::LevelWin, ZRUIEvent::UIUserData, ZRUIEvent::UIShow, QNEvent::GameOver});
  Machine()->SendEvent("LOSE");
  EXPECT_EQ(log, (std::vector<std::string>{"GameTouchBan[0]", "ZRUIShow[4]", "GameOver[]"}));
  EXPECT_EQ(LevelType("t1"), Zarn::UserLevelData::kUnlocked);
  EXPECT_EQ(m_analytics->calls, (std::vector<std::string>{"begin:关卡t1"}));
  EXPECT_FALSE(RaycasterOn());
}

TEST_F(LevelFlowTest, ChangeStageTakesAbsoluteAndRelativeTargetsWithinTheStages) {
  LevelManager::SP().CreateLevel("t1");
  Frames(1);
  auto* scene = Find("Level")->GetComponent<Zarn::LevelScene>();
  // The level's own transition is used; no default one is added beside it.
  ASSERT_NE(dynamic_cast<Zarn::QNStageTransitionOld*>(scene->m_Transition.get()), nullptr);
  EXPECT_EQ(Find("Level")->GetComponent<Zarn::QNStageTransitionDefault>(), nullptr);

  struct Case {
    Zarn::ZREventArgs args;
    int stage;
  };
  // The order matters, since each case starts from the stage the previous one left: 3, then 3 + 1
  // held at 3, then 3 - 1 = 2, then 1 directly, then 1 - 4 = -3 held at 1.
  const Case cases[] = {
      {{0, 3}, 3},  // absolute, whatever the current stage
      {{1}, 3},     // a step past the last stage keeps the last one
      {{-1}, 2},
      {{5, 1}, 1},  // with two values the first is ignored
      {{-4}, 1},
  };
  for (const Case& c : cases) {
    Zarn::ZREventManager::SP().ExecuteEvent(QNEvent::ChangeStage, c.args);
    EXPECT_EQ(scene->m_CurStage, c.stage);
    // Stages lie 7.5 units apart, so stage 3 puts the camera at x = 15 and stage 1 at x = 0. No
    // frame runs before the check, so the move has to be immediate.
    EXPECT_FLOAT_EQ(Zarn::ZRDirector::SP().MainCamera()->transform()->position().x, 7.5f * float(c.stage - 1));
  }
}

TEST_F(LevelFlowTest, OneStageLevelGetsTheDefaultTransitionAndNeverListensToStageChanges) {
  // Subscribed before the level is created, because the HUD is requested while the scene wakes.
  Record({ZRUIEvent::UIShow, ZRUIEvent::UIDestory});
  LevelManager::SP().CreateLevel("t2");
  Frames(1);
  engine::GameObject* level = Find("Level");
  auto* scene = level->GetComponent<Zarn::LevelScene>();
  ASSERT_NE(level->GetComponent<Zarn::QNStageTransitionDefault>(), nullptr);
  EXPECT_EQ(scene->m_Transition.get(), level->GetComponent<Zarn::QNStageTransitionDefault>());
  // The same arguments would select stage 2 in a level with several stages; here both the scene
  // and its transition stay at 1.
  Zarn::ZREventManager::SP().ExecuteEvent(QNEvent::ChangeStage, {0, 2});
  EXPECT_EQ(scene->m_CurStage, 1);
  EXPECT_EQ(scene->m_Transition->CurStage(), 1);
  // HUD on waking, the first-run guide at start; the HUD goes with the scene.
  EXPECT_EQ(log, (std::vector<std::string>{"ZRUIShow[1]", "ZRUIShow[9]"}));
  EXPECT_TRUE(Zarn::QNUserDataManager::SP().IsGuide());
  // Emptied so that the last comparison sees only what leaving the level sends.
  log.clear();
  LevelManager::SP().BackLevelScene();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "StageScene");
  EXPECT_EQ(log, (std::vector<std::string>{"ZRUIDestory[1]"}));
}

}  // namespace
