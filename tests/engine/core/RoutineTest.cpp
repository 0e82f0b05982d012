/*
 * Checks at which point of a frame a waiting routine resumes, what stops it, and that its
 * coroutine frame is then destroyed. SetUp uses up frame 1 to start the host, so the first frame a
 * test runs is frame 2. Routines write to the same journal as the callbacks of the host, which
 * shows how the two interleave. Teardown is read from a counter that a Sentinel inside the
 * coroutine raises on entry and lowers when its frame is destroyed.
 */
#include "engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

using namespace engine;
using namespace engine::test;
using ::testing::ElementsAre;

namespace {

std::vector<std::string>& Trace() { return Journal(); }

// Writes one line after each resume, so the number of lines equals the waits completed and each
// line names the frame it ended in.
Routine Waits(WaitKind kind, double seconds, int times) {
  for (int i = 0; i < times; ++i) {
    switch (kind) {
      case WaitKind::ScaledSeconds: co_await WaitSeconds{seconds}; break;
      case WaitKind::RealSeconds: co_await WaitRealSeconds{seconds}; break;
      case WaitKind::EndOfFrame: co_await EndOfFrame{}; break;
      default: co_await NextFrame{}; break;
    }
    Trace().push_back("frame " + std::to_string(Time::frameCount()));
  }
}

// Holds a resource whose destructor shows the frame was torn down.
struct Sentinel {
  int* alive;
  explicit Sentinel(int* a) : alive(a) { ++*alive; }
  ~Sentinel() { --*alive; }
};

// Never returns, so the counter drops only when the coroutine frame is destroyed from outside.
Routine Forever(int* alive) {
  Sentinel s(alive);
  for (;;) co_await NextFrame{};
}

Routine Inner() {
  Trace().push_back("inner start");
  co_await NextFrame{};
  Trace().push_back("inner end");
}

Routine Outer() {
  Trace().push_back("outer start");
  co_await Inner();
  Trace().push_back("outer end");
}

}  // namespace

class RoutineTest : public CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Recorder>();
    Frames(1);  // frame 1: the host has started
    Journal().clear();
  }
  Recorder* host = nullptr;
};

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  host->StartRoutine(Waits(WaitKind::NextFrame, 0, 2));
  host->StartRoutine(Waits(WaitKind::EndOfFrame, 0, 2));
  Frames(2);
  // Started between frames 1 and 2: both first resume in frame 2, after Update and at its end.
  EXPECT_THAT(Journal(), ElementsAre("R:Update", "frame 2", "R:LateUpdate", "frame 2", "R:Update", "frame 3",
                                     "R:LateUpdate", "frame 3"));
}

TEST_F(RoutineTest, WaitUntilChecksAfterEveryUpdatePass) {
  host->onUpdate = nullptr;
  bool open = false;
  // Takes the flag as a parameter, not as a capture: parameters are copied into the coroutine
  // frame, while captures live in the lambda object, which would then have to outlive the routine.
  auto waiter = [](bool* flag) -> Routine {
    co_await WaitUntil{[flag] { return *flag; }};
    Trace().push_back("opened in frame " + std::to_string(Time::frameCount()));
  };
  host->StartRoutine(waiter(&open));
  Frames(3);
  open = true;
  Frames(2);
  // The flag is still false in frames 2 to 4 and is set before frame 5, where the next check sees
  // it.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "opened in frame 5"), 1);
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStopUnderTimeScaleZeroRealWaitsGoOn) {
  host->onUpdate = nullptr;
  Journal().clear();
  Time::setTimeScale(0.f);
  host->StartRoutine(Waits(WaitKind::ScaledSeconds, 0.05, 1), "scaled");
  host->StartRoutine(Waits(WaitKind::RealSeconds, 0.05, 1), "real");
  Frames(10);  // 1/60 s per frame: started at t = 1/60, the real wait ends at 4/60
  std::vector<std::string> resumes;
  // The journal also holds lines of the host, such as "R:Update"; only those of the routines are
  // kept.
  for (const auto& s : Journal())
    if (s.rfind("frame", 0) == 0) resumes.push_back(s);
  EXPECT_THAT(resumes, ElementsAre("frame 4"));

  Journal().clear();
  Time::setTimeScale(1.f);
  Frames(4);
  resumes.clear();
  for (const auto& s : Journal())
    if (s.rfind("frame", 0) == 0) resumes.push_back(s);
  // No scaled time passed in frames 2 to 11. The 0.05 s are three frames of 1/60 s, namely 12, 13
  // and 14.
  EXPECT_THAT(resumes, ElementsAre("frame 14"));
}

TEST_F(RoutineTest, StopByHandleByNameAndByDeactivationTearsFramesDown) {
  int alive = 0;
  RoutineHandle a = host->StartRoutine(Forever(&alive), "a");
  host->StartRoutine(Forever(&alive), "b");
  host->StartRoutine(Forever(&alive), "b");
  host->StartRoutine(Forever(&alive), "c");
  // All four are counted before any frame has run: StartRoutine itself runs a routine up to its
  // first wait.
  EXPECT_EQ(alive, 4);
  host->StopRoutine(a);
  EXPECT_EQ(alive, 3);
  host->StopRoutine(a);  // a stale handle stops nothing
  // Stops both routines with this name, which leaves only "c".
  host->StopRoutine("b");
  EXPECT_EQ(alive, 1);
  Frames(1);
  EXPECT_EQ(alive, 1);
  // Disabling the component alone does not stop its routines; deactivating the object does.
  host->setEnabled(false);
  Frames(1);
  EXPECT_EQ(alive, 1);
  host->gameObject()->SetActive(false);
  EXPECT_EQ(alive, 0);

  // On an inactive object nothing starts.
  LogCapture log;
  EXPECT_FALSE(host->StartRoutine(Forever(&alive)));
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  int alive = 0;
  host->StartRoutine(Forever(&alive));
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<Recorder>()->StartRoutine(Forever(&alive));
  EXPECT_EQ(alive, 2);
  Destroy(other);
  EXPECT_EQ(alive, 2);  // deferred: still running this frame
  Frames(1);
  EXPECT_EQ(alive, 1);
  DestroyImmediate(host->gameObject());
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, NestedRoutinesAndRoutinesThatStopThemselves) {
  host->onUpdate = nullptr;
  host->StartRoutine(Outer());
  // Awaiting Inner() enters it at once, within the same StartRoutine call.
  EXPECT_THAT(Journal(), ElementsAre("outer start", "inner start"));
  Journal().clear();
  Frames(1);
  // When Inner ends, Outer goes on in the same step and does not wait another frame.
  EXPECT_THAT(Journal(), ElementsAre("R:Update", "inner end", "outer end", "R:LateUpdate"));

  // A routine that destroys its own object finishes its step, then is torn down.
  int alive = 0;
  Ref<GameObject> self(host->gameObject());
  auto suicide = [](Ref<GameObject> go, int* counter) -> Routine {
    Sentinel s(counter);
    co_await NextFrame{};
    // Destroys the owner while its routine is running. The coroutine frame has to last until the
    // next wait, so "after destroy" is still written, but the routine is never resumed after that.
    DestroyImmediate(go.get());
    Trace().push_back("after destroy");
    co_await NextFrame{};
    Trace().push_back("never");
  };
  host->StartRoutine(suicide(self, &alive));
  Journal().clear();
  Frames(2);
  EXPECT_FALSE(self);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "never"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after destroy"), 1);
}

TEST_F(RoutineTest, ARoutineThatThrowsIsLoggedAndEnds) {
  auto thrower = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  LogCapture log;
  host->StartRoutine(thrower(), "thrower");
  Frames(2);
  // The exception does not leave Frames(); it is logged under the name given to StartRoutine, and
  // the routine is dropped from the count.
  EXPECT_TRUE(log.Contains("Routine 'thrower' failed: boom"));
  EXPECT_EQ(Routines::Count(), 0u);
}
