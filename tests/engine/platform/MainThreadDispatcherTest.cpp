/*
 * Posts jobs to a local dispatcher and drains it by hand, checking order and counts. A drain takes
 * the jobs queued when it starts; later posts stay pending for the next one.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlatformFixture.h"

namespace engine::test {
namespace {

TEST(MainThreadDispatcher, RunsInPostOrderAndDefersPostsMadeDuringADrain) {
  MainThreadDispatcher d;
  std::vector<int> ran;
  d.Post([&] { ran.push_back(1); });
  d.Post([&] {
    ran.push_back(2);
    d.Post([&] { ran.push_back(4); });  // next frame, not this one
  });
  d.Post([&] { ran.push_back(3); });
  EXPECT_EQ(d.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.Pending(), 1u);
  EXPECT_EQ(d.Drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(d.Drain(), 0u);
}

TEST(MainThreadDispatcher, AThrowingJobIsLoggedAndTheRestRun) {
  MainThreadDispatcher d;
  LogCapture log;
  int after = 0;
  d.Post([] { throw std::runtime_error("ad callback failed"); });
  d.Post([&] { d.Drain(); });  // a nested drain is refused, not recursed into
  d.Post([&] { ++after; });
  d.Post({});  // an empty job is dropped
  // The count covers the job that threw and the one whose nested drain was refused, but not the
  // empty one: 4 posts, 3 run.
  EXPECT_EQ(d.Drain(), 3u);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("ad callback failed"));
  EXPECT_TRUE(log.Contains("inside a drained job"));
}

}  // namespace
}  // namespace engine::test
