/*
 * Checks the scheduler that calls registered handlers once per pass, in ascending priority, and
 * the handler type it uses to identify them. An entry is found by its pair of handler and target,
 * so tests rebuild an equal handler whenever they pause, find or remove one. Per-frame entries
 * receive the pass's time step, while timers add it up and fire on reaching their interval or
 * delay. Changes made from inside a callback are held to fixed rules: removals take effect in the
 * running pass, additions wait for the next one, and a nested pass is refused.
 */
#include "frame/ZRSchedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Zarn {
namespace {

// An owner with a few callbacks that record what they were called with.
struct Ticker {
  std::string* log = nullptr;
  char name = '?';
  std::vector<float> dlts;
  std::function<void()> onTick;

  // The call is recorded before onTick runs, so the record stands even when the callback removes
  // its own entry.
  void Tick(float dlt) {
    dlts.push_back(dlt);
    if (log) *log += name;
    if (onTick) onTick();
  }
  // Has the same signature as Tick, so a handler for it differs from Tick's only in the method.
  void Other(float) {}
};

struct Base {
  virtual ~Base() = default;
  virtual void Tick(float) {}
};
struct Derived : Base {
  void Tick(float) override {}
};
struct Second {
  int pad = 0;
};
// Tick is reachable here through both Base and Derived, giving two ways to name one virtual
// method.
struct Multi : Second, Derived {};

class ScheduleTest : public ::testing::Test {
protected:
  void SetUp() override { ZRSchedule::SetSP(&schedule); }
  void TearDown() override { ZRSchedule::SetSP(nullptr); }

  // Builds a new handler on each call; this works as a key because handlers compare by object and
  // method, not by identity.
  ZRLoopHandler H(Ticker& t) { return ZRLoopHandler::Bind<&Ticker::Tick>(&t); }
  void Passes(int n, float dlt) {
    for (int i = 0; i < n; ++i) schedule.Update(dlt);
  }

  ZRSchedule schedule;
  std::string log;
};

TEST(ZRLoopHandlerTest, EqualWhenSameMethodOnSameObject) {
  Ticker t1, t2;
  const ZRLoopHandler viaPointer(&t1, &Ticker::Tick);
  EXPECT_EQ(viaPointer, ZRLoopHandler::Bind<&Ticker::Tick>(&t1)) << "both forms name one pair";
  EXPECT_FALSE(viaPointer == ZRLoopHandler(&t2, &Ticker::Tick));
  EXPECT_FALSE(viaPointer == ZRLoopHandler(&t1, &Ticker::Other));

  // A virtual method through a derived object, and an object whose base is not at offset 0.
  Multi m;
  EXPECT_EQ(ZRLoopHandler(&m, &Base::Tick), ZRLoopHandler(static_cast<Base*>(&m), &Base::Tick));
  EXPECT_EQ(ZRLoopHandler(&m, &Base::Tick).object(), static_cast<Base*>(&m));
  // A virtual method is one slot, named through either class.
  EXPECT_EQ(ZRLoopHandler(&m, &Base::Tick), ZRLoopHandler(&m, &Derived::Tick));

  // Being static, it can be used by the lambda without a capture, and only a lambda without
  // captures converts to a plain function pointer.
  static float freeSeen = -1;
  ZRLoopHandler free(+[](float d) { freeSeen = d; });
  free(0.25f);
  EXPECT_EQ(freeSeen, 0.25f);
  viaPointer(0.5f);
  EXPECT_EQ(t1.dlts, std::vector<float>{0.5f});
}

TEST_F(ScheduleTest, RunsByAscendingPriority) {
  // Entries are added in nearly the reverse of the expected order, so the result must come from
  // sorting. Each pass gives "eETR": 100, 500, the timer, then the render entry, with the paused
  // one left out.
  Ticker render{&log, 'R'}, timer{&log, 'T'}, entry{&log, 'E'}, early{&log, 'e'},
      paused{&log, 'P'};
  schedule.AddScheduleRender(H(render), &render, false);
  schedule.AddScheduleTimer(H(timer), &timer, 0.f, false);  // interval 0: every pass
  schedule.AddScheduleEntry(H(entry), &entry, false);       // priority 500
  schedule.AddScheduleEntry(H(early), &early, 100, false);
  schedule.AddScheduleEntry(H(paused), &paused, 200, true);
  schedule.Update(0.1f);
  schedule.Update(0.1f);
  EXPECT_EQ(log, "eETReETR");
  EXPECT_EQ(entry.dlts, (std::vector<float>{0.1f, 0.1f}));
  EXPECT_EQ(timer.dlts, (std::vector<float>{0.f, 0.f})) << "timer handlers get 0";
}

TEST_F(ScheduleTest, TimersFireByIntervalDelayAndRepeat) {
  struct Case {
    const char* what;
    float interval, delay;
    int repeat;
    float dlt;
    int passes;
    std::string expected;  // one character per pass: x fired, . not
    bool gone;
  };
  const Case cases[] = {
      {"interval 2, 3 times", 2.f, 0.f, 3, 1.f, 8, ".x.x.x..", true},
      {"excess is not carried", 2.f, 0.f, 2, 1.5f, 5, ".x.x.", true},
      {"delay 20 once, interval unused", 1.f, 20.f, 1, 5.f, 6, "...x..", true},
      {"delay counts as one firing", 3.f, 2.f, 3, 1.f, 9, ".x..x..x.", true},
      {"interval 0 forever", 0.f, 0.f, -1, 0.f, 3, "xxx", false},
      {"time scale 0 stops a timer", 1.f, 0.f, -1, 0.f, 4, "....", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ticker t;
    schedule.AddScheduleTimer(H(t), &t, c.interval, c.delay, c.repeat, 1000, false);
    std::string fired;
    for (int i = 0; i < c.passes; ++i) {
      const std::size_t before = t.dlts.size();
      schedule.Update(c.dlt);
      fired += t.dlts.size() > before ? 'x' : '.';
    }
    EXPECT_EQ(fired, c.expected);
    EXPECT_EQ(schedule.HasTarget(&t), !c.gone);
    // Drops timers that never run out. The following pass clears the entry, because the next
    // case's Ticker may occupy the same address.
    schedule.OnTargetDestroyed(&t);
    schedule.Update(0);
  }
}

TEST_F(ScheduleTest, PausedTimerDoesNotAccumulate) {
  Ticker t;
  schedule.AddScheduleTimer(H(t), &t, 2.f, false);
  schedule.Update(1.f);
  schedule.PauseShcedule(H(t), &t);
  // Had these 5 seconds counted, the 2 second timer would have been due already.
  Passes(5, 1.f);
  EXPECT_TRUE(t.dlts.empty());
  schedule.ResumeShcedule(H(t), &t);
  schedule.Update(1.f);
  EXPECT_EQ(t.dlts.size(), 1u) << "resumes where it stopped: 1 + 1 seconds";
}

TEST_F(ScheduleTest, TimeScaleZeroKeepsPerFrameEntriesRunning) {
  Ticker entry, timer;
  schedule.AddScheduleEntry(H(entry), &entry);
  // With a step of 0 the sum never reaches 0.5, whereas the per-frame entry is still called and
  // receives 0.
  schedule.AddScheduleTimer(H(timer), &timer, 0.5f, false);
  Passes(3, 0.f);
  EXPECT_EQ(entry.dlts, (std::vector<float>{0.f, 0.f, 0.f}));
  EXPECT_TRUE(timer.dlts.empty());
}

TEST_F(ScheduleTest, RemovalInOwnCallbackIsPurgedInTheSamePass) {
  Ticker t{&log, 'T'}, after{&log, 'A'};
  t.onTick = [&] {
    // The entry being removed is the one now running, so it can only be marked here and is taken
    // out once the callback has returned. Count is 0 after this single pass.
    schedule.RemoveSchedule(H(t), &t);
    schedule.RemoveSchedule(H(after), &after);  // not yet reached: skipped in this pass
  };
  schedule.AddScheduleEntry(H(t), &t, 100, false);
  schedule.AddScheduleEntry(H(after), &after, 200, false);
  schedule.Update(0.1f);
  EXPECT_EQ(log, "T");
  EXPECT_EQ(schedule.Count(), 0u);
  EXPECT_FALSE(schedule.HasTarget(&t));
  schedule.Update(0.1f);
  EXPECT_EQ(log, "T");
}

TEST_F(ScheduleTest, AddedDuringThePassRunsFromTheNextPass) {
  Ticker adder{&log, 'A'}, late{&log, 'L'};
  // The second pass adds the same pair again, which changes nothing because it is already
  // registered.
  adder.onTick = [&] { schedule.AddScheduleEntry(H(late), &late, 1, false); };
  schedule.AddScheduleEntry(H(adder), &adder, 500, false);
  schedule.Update(0.1f);
  schedule.Update(0.1f);
  EXPECT_EQ(log, "ALA") << "priority 1 sorts before 500 once it takes part";
}

TEST_F(ScheduleTest, ReAddingAPair) {
  Ticker entry{&log, 'E'}, other{&log, 'O'};
  schedule.AddScheduleEntry(H(entry), &entry, 100, false);
  schedule.AddScheduleEntry(H(other), &other, 300, false);
  // A per-frame entry keeps its priority and takes only the paused flag.
  schedule.AddScheduleEntry(H(entry), &entry, 900, true);
  schedule.Update(0.1f);
  // With its old priority of 100 the entry runs before the other, so the two passes give "O" then
  // "EO". Taking over 900 would have ended in "OE".
  schedule.AddScheduleEntry(H(entry), &entry, 900, false);
  schedule.Update(0.1f);
  EXPECT_EQ(log, "OEO");
  EXPECT_EQ(schedule.Count(), 2u);

  // A timer restarts from zero with the new values; a removal in the same frame is withdrawn.
  Ticker timer;
  schedule.AddScheduleTimer(H(timer), &timer, 2.f, false);
  schedule.Update(1.5f);
  schedule.RemoveSchedule(H(timer), &timer);
  schedule.AddScheduleTimer(H(timer), &timer, 1.f, 0.f, 1, 1000, false);
  // The cast is valid because this pair was registered as a timer.
  const auto* reg = static_cast<const ZRScheduleTimer*>(schedule.Find(H(timer), &timer));
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->elapsed(), 0.f);
  EXPECT_FALSE(reg->isDirty);
  // From zero, two steps of 0.5 reach the new interval of 1 on the second. Had the old 1.5 been
  // kept, this first step would already fire.
  schedule.Update(0.5f);
  EXPECT_TRUE(timer.dlts.empty());
  schedule.Update(0.5f);
  EXPECT_EQ(timer.dlts.size(), 1u);
  EXPECT_FALSE(schedule.HasTarget(&timer));
}

TEST_F(ScheduleTest, PropertySettersTakeEffectInTheNextPass) {
  Ticker a{&log, 'a'}, b{&log, 'b'};
  schedule.AddScheduleEntry(H(a), &a, 100, false);
  schedule.AddScheduleEntry(H(b), &b, 200, false);
  schedule.Update(0);
  // The new priority of 300 puts a behind b at 200, which shows only in the third pass, when b is
  // no longer paused.
  schedule.Find(H(a), &a)->priority(300);
  schedule.Find(H(b), &b)->pasued(true);
  schedule.Update(0);
  schedule.Find(H(b), &b)->pasued(false);
  schedule.Update(0);
  EXPECT_EQ(log,
            "ab"
            "a"
            "ba");
}

TEST_F(ScheduleTest, UnknownPairsAndDestroyedTargets) {
  Ticker t{&log, 'T'}, stranger;
  // Calls for a pair that was never registered must do nothing; in particular they must not create
  // an entry, which the final count of 1 confirms.
  schedule.PauseShcedule(H(stranger), &stranger);
  schedule.ResumeShcedule(H(stranger), &stranger);
  schedule.RemoveSchedule(H(stranger), &stranger);
  schedule.RemoveAllSchedule(&stranger);
  schedule.RemoveSchedule(ZRLoopHandler(&t, &Ticker::Other), &t);  // right target, other method
  schedule.AddScheduleTimer(H(t), &t, 1.f, false);
  schedule.Update(0.5f);

  // The owner dies; a new one at the same address registers the same pair in the same frame.
  schedule.OnTargetDestroyed(&t);
  schedule.AddScheduleTimer(H(t), &t, 1.f, false);
  const auto* fresh = static_cast<const ZRScheduleTimer*>(schedule.Find(H(t), &t));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->elapsed(), 0.f) << "not the dead owner's half-run timer";
  // The new timer now stands at 0.5 of 1 second. The dead owner's timer would have reached 1.0 and
  // logged a 'T'.
  schedule.Update(0.5f);
  EXPECT_EQ(log, "");
  EXPECT_EQ(schedule.Count(), 1u);
}

TEST_F(ScheduleTest, NestedPassIsRefused) {
  engine::LogCapture capture;
  Ticker t;
  int runs = 0;
  t.onTick = [&] {
    ++runs;
    // Without the refusal this would call the same callback again without end. The attempt is
    // logged and the outer pass carries on.
    schedule.Update(0.1f);
  };
  schedule.AddScheduleEntry(H(t), &t);
  schedule.Update(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(capture.Contains("inside its own pass"));
}

TEST_F(ScheduleTest, IdsCountUpFromTheSharedCounter) {
  Ticker a, b;
  // The counter is shared by all schedules and other tests advance it too, so ids are checked
  // relative to its current value.
  const int before = ZRBasicSchedule::Schedule_ID;
  schedule.AddScheduleEntry(H(a), &a);
  schedule.AddScheduleRender(H(b), &b, false);
  EXPECT_EQ(schedule.Find(H(a), &a)->ID(), before + 1);
  EXPECT_EQ(schedule.Find(H(b), &b)->ID(), before + 2);
  EXPECT_EQ(schedule.Find(H(b), &b)->priority(), ZRScheduleRender::RENDER_PRIORITY);
}

}  // namespace
}  // namespace Zarn
