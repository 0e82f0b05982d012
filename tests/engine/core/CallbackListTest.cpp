/*
 * Pins down the order in which a callback list calls its entries and what happens when callbacks
 * change the list while it is being walked. Callbacks append names to a log, and the tests compare
 * that log with the expected order of calls. Nested walks, exceptions, stale ids and copies taken
 * during a walk are covered too.
 */
#include "engine/core/CallbackList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::CallbackId;
using engine::CallbackList;
using ::testing::ElementsAre;

namespace callback_list_test {

// The functions from Say keep a pointer to this object, so it must outlive the lists that call
// them; the tests declare it first.
struct Log {
  std::vector<std::string> calls;
  std::function<void()> Say(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
};

}  // namespace callback_list_test

using callback_list_test::Log;

// Lower keys run first, and equal keys run in the order they were added. The key is 0 when left
// out.
TEST(CallbackListTest, CallsByOrderKeyThenByAddition) {
  Log log;
  CallbackList<> list;
  list.Add(log.Say("b"), 5);
  list.Add(log.Say("first 0"));
  list.Add(log.Say("a"), -5);
  list.Add(log.Say("second 0"));
  list.Invoke();
  EXPECT_THAT(log.calls, ElementsAre("a", "first 0", "second 0", "b"));
}

TEST(CallbackListTest, RemovalsAndAdditionsDuringAWalk) {
  Log log;
  CallbackList<> list;
  // The ids are captured by reference, since they are known only after Add returns.
  CallbackId later = 0, self = 0;
  bool added = false;
  list.Add([&] {
    log.calls.push_back("remover");
    list.Remove(later);  // its turn has not come yet: it is skipped in this walk
    if (!added) {
      added = true;
      list.Add(log.Say("early"), -1);  // waits for the next walk, then runs first
    }
  });
  self = list.Add([&] {
    log.calls.push_back("once");
    list.Remove(self);
  });
  later = list.Add(log.Say("later"));
  list.Invoke();
  EXPECT_THAT(log.calls, ElementsAre("remover", "once"));
  // The remover and "early" are left; "later" and the one that removed itself are gone.
  EXPECT_EQ(list.size(), 2u);

  log.calls.clear();
  list.Invoke();
  EXPECT_THAT(log.calls, ElementsAre("early", "remover"));
}

TEST(CallbackListTest, NestedWalksAndClearDuringAWalk) {
  Log log;
  CallbackList<int> list;
  list.Add([&](int depth) {
    log.calls.push_back("outer " + std::to_string(depth));
    // Only the outermost walk adds, nests and clears; without this test the nested walk would
    // recurse without end.
    if (depth == 0) {
      list.Add([&](int d) { log.calls.push_back("added " + std::to_string(d)); });
      list.Invoke(1);  // a nested walk sees what was added before it started
    }
  });
  list.Add([&](int depth) {
    log.calls.push_back("clearer " + std::to_string(depth));
    if (depth == 0) list.Clear();
  });
  list.Add([&](int depth) { log.calls.push_back("last " + std::to_string(depth)); });
  list.Invoke(0);
  // The nested walk runs all four callbacks with depth 1. Back in the outer walk, "clearer 0"
  // empties the list, so neither "last" nor "added" runs with depth 0.
  EXPECT_THAT(log.calls, ElementsAre("outer 0", "outer 1", "clearer 1", "last 1", "added 1", "clearer 0"));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.walking());
}

TEST(CallbackListTest, AThrowingCallbackLeavesTheListUsable) {
  Log log;
  CallbackList<> list;
  CallbackId gone = 0;
  list.Add([&] {
    list.Remove(gone);
    throw std::runtime_error("boom");
  });
  gone = list.Add(log.Say("gone"));
  EXPECT_THROW(list.Invoke(), std::runtime_error);
  EXPECT_FALSE(list.walking());
  // The entry removed before the throw is really gone, so only the throwing callback is counted.
  EXPECT_EQ(list.size(), 1u);
  list.Add(log.Say("after"), -1);  // sorted in at once: the list is no longer walked
  EXPECT_THROW(list.Invoke(), std::runtime_error);
  EXPECT_THAT(log.calls, ElementsAre("after"));
}

TEST(CallbackListTest, StaleOrForeignIdsRemoveNothing) {
  Log log;
  CallbackList<> a, b;
  const CallbackId first = a.Add(log.Say("a1"));
  EXPECT_TRUE(a.Remove(first));
  EXPECT_FALSE(a.Remove(first));
  const CallbackId second = a.Add(log.Say("a2"));
  const CallbackId inB = b.Add(log.Say("b1"));
  EXPECT_NE(first, second);
  // List b has a callback of its own at this point, so ids must be distinct between lists and not
  // just within one.
  EXPECT_FALSE(b.Remove(second));  // an id of another list
  EXPECT_FALSE(a.Remove(inB));
  EXPECT_FALSE(a.Remove(0));
  EXPECT_EQ(a.Add(nullptr), 0u);  // an empty function is not registered
  a.Invoke();
  b.Invoke();
  EXPECT_THAT(log.calls, ElementsAre("a2", "b1"));
  EXPECT_TRUE(a.Contains(second));
  EXPECT_FALSE(a.Contains(first));
}

TEST(CallbackListTest, ACopyHoldsTheLiveCallbacksAndIsNotWalked) {
  Log log;
  CallbackList<> list;
  CallbackList<> copy;
  CallbackId removed = 0;
  list.Add([&] {
    list.Remove(removed);
    copy = list;  // taken in the middle of a walk
  });
  removed = list.Add(log.Say("removed"));
  list.Add(log.Say("kept"));
  list.Invoke();
  EXPECT_FALSE(copy.walking());
  // The copying callback itself and "kept". The entry removed earlier in the same walk is left
  // out.
  EXPECT_EQ(copy.size(), 2u);
  copy.Remove(removed);  // nothing: it was not copied
  EXPECT_EQ(copy.size(), 2u);
}
