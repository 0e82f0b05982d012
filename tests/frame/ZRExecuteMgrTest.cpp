/*
 * Checks deferred work by tag: a request only sets a tag as pending, and the scheduler's next pass
 * runs its handler once. The fixture installs a scheduler, then initialises the manager, so every
 * run is driven by calling schedule.Update. The tests cover requests made, cancelled or replaced
 * while the pass is running, and handlers that throw. The last ones check that a manager or
 * scheduler can be destroyed without leaving a usable stale reference.
 */
#include "frame/ZRExecuteMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "frame/QNExecuteTag.h"
#include "frame/ZRSchedule.h"

namespace Zarn {
namespace {

class ExecuteMgrTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The scheduler has to be installed first, because this form of Init is not handed one.
    ZRSchedule::SetSP(&schedule);
    exec.Init(3);
  }
  // Runs before the members are destroyed, so the installed pointer never refers to a dead
  // scheduler.
  void TearDown() override { ZRSchedule::SetSP(nullptr); }

  // Declared first so that it outlives the executor registered with it.
  ZRSchedule schedule;
  ZRExecuteMgr exec;
  std::string log;
};

TEST_F(ExecuteMgrTest, RequestsCoalesceIntoOneRunInThePass) {
  int saves = 0;
  exec.RegisterHandler(QNExecuteTag::SaveUserData, [&] { ++saves; });
  // Ten requests before a pass leave one pending run. That run uses up the request, so the second
  // pass adds nothing.
  for (int i = 0; i < 10; ++i) exec.ExecuteHandler(QNExecuteTag::SaveUserData);
  EXPECT_EQ(saves, 0) << "nothing runs before the scheduler's pass";
  schedule.Update(0.016f);
  EXPECT_EQ(saves, 1);
  schedule.Update(0.016f);
  EXPECT_EQ(saves, 1);
}

TEST_F(ExecuteMgrTest, RunsBeforeLaterPriorities) {
  struct Later {
    std::string* log;
    void Tick(float) { *log += 'L'; }
  } later{&log};
  // Lower numbers run first, so "SL" requires the manager's own entry to sort ahead of this one.
  schedule.AddScheduleEntry(ZRLoopHandler(&later, &Later::Tick), &later, 501, false);
  exec.RegisterHandler(0, [&] { log += 'S'; });
  exec.ExecuteHandler(0);
  schedule.Update(0.016f);
  EXPECT_EQ(log, "SL");
}

TEST_F(ExecuteMgrTest, RequestsWithoutHandlerCancelAndImmediate) {
  int runs = 0;
  exec.ExecuteHandler(1);  // no handler yet: absorbed
  exec.RegisterHandler(1, [&] { ++runs; });
  schedule.Update(0.016f);
  EXPECT_EQ(runs, 0) << "a later RegisterHandler does not pick up the old request";

  exec.ExecuteHandler(1);
  exec.CancelHandler(1);
  schedule.Update(0.016f);
  EXPECT_EQ(runs, 0);

  exec.ExecuteHandler(1);
  // Runs the handler at once and also clears the pending request, which keeps the count at 1 after
  // the next pass.
  exec.ExecuteImmediateHandler(1);
  EXPECT_EQ(runs, 1);
  schedule.Update(0.016f);
  EXPECT_EQ(runs, 1);

  exec.RemoveHandler(1);
  exec.ExecuteImmediateHandler(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(ExecuteMgrTest, RequestsFromHandlersDuringThePass) {
  // Tag 1 asks again for itself (absorbed), for tag 2 (same pass) and for tag 0 (next frame).
  exec.RegisterHandler(0, [&] { log += '0'; });
  // The pass visits tags in ascending order. Tag 2 is still ahead and runs now, while tag 0 has
  // been passed and waits, so the log grows from "12" to "120". If the request for tag 1 were
  // kept, a '1' would appear in every frame.
  exec.RegisterHandler(1, [&] {
    log += '1';
    exec.ExecuteHandler(1);
    exec.ExecuteHandler(2);
    exec.ExecuteHandler(0);
  });
  exec.RegisterHandler(2, [&] { log += '2'; });
  exec.ExecuteHandler(1);
  schedule.Update(0.016f);
  EXPECT_EQ(log, "12");
  schedule.Update(0.016f);
  EXPECT_EQ(log, "120");
  schedule.Update(0.016f);
  EXPECT_EQ(log, "120");
}

TEST_F(ExecuteMgrTest, CancelInsideThePassDoesNotLoseLaterRequests) {
  // Tag 0 runs tag 1 immediately while tag 1 is also pending in the same pass. That withdraws the
  // pending request, so '1' is logged once, and the request made afterwards must still be noticed
  // by the next pass.
  exec.RegisterHandler(0, [&] { exec.ExecuteImmediateHandler(1); });
  exec.RegisterHandler(1, [&] { log += '1'; });
  exec.ExecuteHandler(0);
  exec.ExecuteHandler(1);
  schedule.Update(0.016f);
  EXPECT_EQ(log, "1");
  exec.ExecuteHandler(1);
  schedule.Update(0.016f);
  EXPECT_EQ(log, "11");
}

TEST_F(ExecuteMgrTest, FailingOrSelfReplacingWorkDoesNotStopThePass) {
  engine::LogCapture capture;
  exec.RegisterHandler(0, [&] { throw std::runtime_error("disk full"); });
  exec.RegisterHandler(1, [&] {
    // The handler goes on to use its captures after this call, so the running callable must stay
    // alive until it returns. The replacement does not run in this pass, so no 'n' is logged.
    exec.RegisterHandler(1, [&] { log += 'n'; });  // replaces the running handler
    log += 'o';
  });
  exec.RegisterHandler(2, [&] { log += '2'; });
  exec.ExecuteHandler(0);
  exec.ExecuteHandler(1);
  exec.ExecuteHandler(2);
  schedule.Update(0.016f);
  EXPECT_EQ(log, "o2");
  EXPECT_TRUE(capture.Contains("disk full"));
  exec.ExecuteHandler(0);
  EXPECT_TRUE(exec.IsRequested(0)) << "a failed tag can be requested again";

  // Init(3) gives tags 0 to 2.
  exec.ExecuteHandler(7);  // outside the table: logged, ignored
  EXPECT_TRUE(capture.Contains("tag 7"));
}

TEST_F(ExecuteMgrTest, LeavesALiveSchedulerThatIsNotTheInstalledOne) {
  ZRSchedule own;  // alive, but not the installed scheduler
  ZRTarget target;
  {
    ZRExecuteMgr local;
    local.Init(1, own);
    // Taken while the manager is alive, to serve afterwards purely as a lookup key.
    target = ZRTarget(&local);
    EXPECT_TRUE(own.HasTarget(target));
  }
  // The manager's entry went with it: the pass never calls into the destroyed manager.
  EXPECT_FALSE(own.HasTarget(target));
  own.Update(0.016f);
  EXPECT_EQ(own.Count(), 0u);
}

TEST_F(ExecuteMgrTest, AStaleSchedulerSerialNeverNamesANewSchedulerAtTheSameAddress) {
  // Reusing one aligned buffer forces both schedulers to the same address, which a comparison of
  // pointers could not tell apart. Placement new also means the destructors must be called by
  // hand.
  alignas(ZRSchedule) unsigned char storage[sizeof(ZRSchedule)];
  auto* first = new (storage) ZRSchedule;
  const std::uint64_t stale = first->serial();
  EXPECT_EQ(ZRSchedule::Resolve(stale), first);
  first->~ZRSchedule();
  auto* second = new (storage) ZRSchedule;
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  // Lookup goes by serial number, so the old number finds nothing even though a live scheduler
  // occupies the address.
  EXPECT_EQ(ZRSchedule::Resolve(stale), nullptr);
  EXPECT_EQ(ZRSchedule::Resolve(second->serial()), second);
  second->~ZRSchedule();
}

TEST(ZRSingletonTest, SPIsOneLazilyCreatedInstance) {
  ZRExecuteMgr& first = ZRExecuteMgr::SP();
  EXPECT_EQ(&first, &ZRExecuteMgr::SP());
}

}  // namespace
}  // namespace Zarn
