#include "frame/ZREventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zarn {
namespace {

// Targets are plain objects compared by address.
struct Owner {
  char name;
};

class EventBusTest : public ::testing::Test {
protected:
  ZREventHandler Recorder(char name) {
    return [this, name](std::string_view, const ZREventArgs&) { calls += name; };
  }

  ZREventManager bus;
  std::string calls;
  Owner a{'A'}, b{'B'}, c{'C'}, d{'D'};
};

TEST_F(EventBusTest, DispatchOrderFollowsSwapRemoval) {
  bus.ExecuteEvent("Nobody");  // a tag nobody registered does nothing
  for (Owner* o : {&a, &b, &c, &d}) bus.AddEvent("Tag", Recorder(o->name), o);

  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "DCBA");

  bus.RemoveEvent("Tag", &b);
  calls.clear();
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "DCA") << "a marked entry is skipped before the purge";

  bus.Update();  // D moves into B's slot: A, D, C
  calls.clear();
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "CDA");
}

TEST_F(EventBusTest, FirstRegistrationWins) {
  bus.AddEvent("Tag", Recorder('1'), &a);
  bus.AddEvent("Tag", Recorder('2'), &a);  // live: dropped
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "1");

  bus.RemoveEvent("Tag", &a);
  bus.AddEvent("Tag", Recorder('3'), &a);  // pending removal withdrawn, first handler kept
  bus.Update();
  calls.clear();
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "1");
  EXPECT_EQ(bus.EntryCount("Tag"), 1u);
  EXPECT_EQ(bus.PendingRemovals(), 0u);
}

TEST_F(EventBusTest, PayloadAndTagReachTheHandler) {
  int sum = 0;
  std::string seenTag;
  Owner view{'V'};
  bus.AddEvent(
      "DeleteItem",
      [&](std::string_view tag, const ZREventArgs& args) {
        seenTag = tag;
        sum = args[0].As<int>() + (args[1].As<bool>() ? 100 : 0);
        EXPECT_EQ(args[2].As<std::string>(), "pile");
        EXPECT_EQ(args[3].As<Owner*>(), &view);
        EXPECT_EQ(args[3].Get<int>(), nullptr) << "a type mismatch reads as absent";
        EXPECT_TRUE(args[4].IsNull());
      },
      &a);
  bus.ExecuteEvent("DeleteItem", {7, true, "pile", &view, nullptr});
  EXPECT_EQ(seenTag, "DeleteItem");
  EXPECT_EQ(sum, 107);
}

TEST_F(EventBusTest, RemovalDuringDispatch) {
  // D removes itself and C; only B and A still run. An entry added meanwhile waits for the
  // next dispatch.
  int dCalls = 0;
  bus.AddEvent("Tag", Recorder('A'), &a);
  bus.AddEvent("Tag", Recorder('B'), &b);
  bus.AddEvent("Tag", Recorder('C'), &c);
  bus.AddEvent(
      "Tag",
      [&](std::string_view, const ZREventArgs&) {
        ++dCalls;
        calls += 'D';
        bus.RemoveEvent("Tag", &d);
        bus.RemoveEvent("Tag", &c);
        bus.AddEvent("Tag", Recorder('E'), &calls);
        bus.ExecuteEvent("Tag");  // nested: a new dispatch, so it sees E; D and C are marked
      },
      &d);
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "DEBABA");
  EXPECT_EQ(dCalls, 1);

  bus.Update();
  EXPECT_FALSE(bus.HasTarget(&d));
  EXPECT_FALSE(bus.HasTarget(&c));
  calls.clear();
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "EBA") << "C's slot took E, D was last";
}

TEST_F(EventBusTest, RevivalDuringDispatchRunsInTheSameDispatch) {
  bus.AddEvent("Tag", Recorder('A'), &a);
  bus.AddEvent(
      "Tag",
      [&](std::string_view, const ZREventArgs&) {
        calls += 'B';
        bus.AddEvent("Tag", Recorder('X'), &a);  // revives A, keeping its first handler
      },
      &b);
  bus.RemoveEvent("Tag", &a);
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "BA");
}

TEST_F(EventBusTest, RemovalsOfUnknownOrMarkedEntriesDoNothingMore) {
  bus.RemoveEvent("Tag", &a);  // target never registered
  bus.AddEvent("Tag", Recorder('A'), &a);
  bus.AddEvent("Other", Recorder('O'), &a);
  bus.RemoveEvent("Never", &a);
  bus.RemoveEvent("Tag", &a);
  bus.RemoveEvent("Tag", &a);
  bus.RemoveAllEvent(&a);
  EXPECT_EQ(bus.PendingRemovals(), 2u);
  bus.Update();
  EXPECT_FALSE(bus.HasTarget(&a)) << "a target without entries is no longer held";
  EXPECT_EQ(bus.EntryCount("Tag"), 0u);
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "");
}

TEST_F(EventBusTest, DestroyedTargetIsNotRevivedByAnObjectAtTheSameAddress) {
  bus.AddEvent("Tag", Recorder('1'), &a);
  bus.AddEvent("Tag", Recorder('B'), &b);
  bus.OnTargetDestroyed(&a);
  EXPECT_FALSE(bus.HasTarget(&a));
  // A new owner at the same address, in the same frame: a registration of its own.
  bus.AddEvent("Tag", Recorder('2'), &a);
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "2B");
  bus.RemoveEvent("Tag", &a);  // removes the new entry, not the orphan
  bus.Update();
  EXPECT_EQ(bus.EntryCount("Tag"), 1u);
  EXPECT_FALSE(bus.HasTarget(&a));
}

TEST_F(EventBusTest, AnEngineObjectIsItsHandleNotItsAddress) {
  struct Probe : engine::Component {};
  alignas(Probe) unsigned char storage[sizeof(Probe)];
  auto* old = new (storage) Probe;
  const ZRTarget stale(old);
  bus.AddEvent("Tag", Recorder('1'), stale);  // left behind: its owner never removes it
  old->~Probe();
  auto* fresh = new (storage) Probe;
  ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
  EXPECT_FALSE(ZRTarget(fresh) == stale);
  EXPECT_FALSE(bus.HasTarget(fresh)) << "the new object does not inherit the old registration";
  bus.RemoveAllEvent(fresh);
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "1") << "nor can it remove it";
  // Through any of its bases the new object is one target.
  bus.AddEvent("Tag", Recorder('2'), static_cast<const engine::Object*>(fresh));
  EXPECT_TRUE(bus.HasTarget(fresh));
  fresh->~Probe();
}

TEST_F(EventBusTest, TargetIsTheWholeObjectWhicheverBaseNamesIt) {
  struct Left {
    virtual ~Left() = default;
    int l = 0;
  };
  struct Right {
    virtual ~Right() = default;
    int r = 0;
  };
  struct Both : Left, Right {};
  Both both;
  bus.AddEvent("Tag", Recorder('1'), static_cast<Right*>(&both));
  bus.RemoveEvent("Tag", static_cast<Left*>(&both));
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "");
  bus.Update();
  EXPECT_FALSE(bus.HasTarget(&both));
}

TEST_F(EventBusTest, ManyTags) {
  // Enough tags to make the tag table grow several times; each still reaches its own handler.
  std::vector<int> owners(300);
  std::vector<int> hits(owners.size());
  for (std::size_t i = 0; i < owners.size(); ++i) {
    bus.AddEvent(
        "Tag" + std::to_string(i),
        [&hits, i](std::string_view, const ZREventArgs&) { ++hits[i]; }, &owners[i]);
  }
  for (std::size_t i = 0; i < owners.size(); ++i) bus.ExecuteEvent("Tag" + std::to_string(i));
  EXPECT_EQ(hits, std::vector<int>(owners.size(), 1));
  bus.ExecuteEvent("Tag300");
  EXPECT_EQ(bus.EntryCount("Tag299"), 1u);
}

TEST_F(EventBusTest, PurgeWaitsForTheOutermostDispatch) {
  bus.AddEvent("Tag", Recorder('A'), &a);
  bus.AddEvent(
      "Tag",
      [&](std::string_view, const ZREventArgs&) {
        bus.RemoveAllEvent(&b);
        bus.Update();  // refused: the list is being walked
      },
      &b);
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "A");
  EXPECT_EQ(bus.EntryCount("Tag"), 2u);
  bus.Update();
  EXPECT_EQ(bus.EntryCount("Tag"), 1u);
}

TEST_F(EventBusTest, HandlerStateReleasedByThePurgeMayCallBack) {
  // A handler's captured state whose destructor removes another registration: the purge
  // finishes its own bookkeeping first, and the new removal waits for the next purge.
  struct Unhook {
    ZREventManager* bus;
    const void* other;
    ~Unhook() { bus->RemoveAllEvent(other); }
  };
  auto hook = std::make_shared<Unhook>(Unhook{&bus, &b});
  bus.AddEvent(
      "Tag", [hook](std::string_view, const ZREventArgs&) {}, &a);
  bus.AddEvent("Tag", Recorder('B'), &b);
  hook.reset();
  bus.RemoveAllEvent(&a);
  bus.Update();
  EXPECT_EQ(bus.PendingRemovals(), 1u);
  bus.ExecuteEvent("Tag");
  EXPECT_EQ(calls, "");
  bus.Update();
  EXPECT_EQ(bus.TargetCount(), 0u);
}

}  // namespace
}  // namespace Zarn

namespace Zarn {
namespace {

// The bus's bookkeeping as the plain lists it promises: every entry in one target list and one
// tag list, removals marked and purged by swap-removal from the last mark to the first.
class ReferenceBus {
public:
  void Add(int tag, int target, int handler) {
    auto& mine = m_byTarget[target];
    for (auto it = mine.rbegin(); it != mine.rend(); ++it) {
      if ((*it)->tag != tag) continue;
      if ((*it)->dirty) {
        (*it)->dirty = false;
        m_removeList.erase(std::find(m_removeList.begin(), m_removeList.end(), *it));
      }
      return;
    }
    m_entries.push_back(std::make_unique<Entry>(Entry{tag, target, handler, false}));
    m_byTag[tag].push_back(m_entries.back().get());
    mine.push_back(m_entries.back().get());
  }
  void Remove(int tag, int target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
      if ((*e)->tag != tag) continue;
      if (!(*e)->dirty) Mark(*e);
      return;
    }
  }
  void RemoveAll(int target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
      if (!(*e)->dirty) Mark(*e);
    }
  }
  std::vector<int> Execute(int tag) const {
    std::vector<int> called;
    auto it = m_byTag.find(tag);
    if (it == m_byTag.end()) return called;
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
      if (!(*e)->dirty) called.push_back((*e)->handler);
    }
    return called;
  }
  void Update() {
    for (auto e = m_removeList.rbegin(); e != m_removeList.rend(); ++e) {
      auto& targetList = m_byTarget[(*e)->target];
      const std::size_t n = targetList.size();
      SwapRemove(targetList, *e);
      SwapRemove(m_byTag[(*e)->tag], *e);
      if (n == 1) m_byTarget.erase((*e)->target);
    }
    m_removeList.clear();
  }
  bool HasTarget(int target) const { return m_byTarget.contains(target); }
  std::size_t Pending() const { return m_removeList.size(); }

private:
  struct Entry {
    int tag, target, handler;
    bool dirty;
  };
  void Mark(Entry* e) {
    e->dirty = true;
    m_removeList.push_back(e);
  }
  static void SwapRemove(std::vector<Entry*>& list, Entry* e) {
    auto it = std::find(list.begin(), list.end(), e);
    *it = list.back();
    list.pop_back();
  }

  std::vector<std::unique_ptr<Entry>> m_entries;
  std::map<int, std::vector<Entry*>> m_byTarget, m_byTag;
  std::vector<Entry*> m_removeList;
};

TEST(EventBusModelTest, RandomChurnKeepsTheOrdersOfThePlainLists) {
  // Several tags and targets, so purges move entries that are themselves still to be purged,
  // and lists grow past their first blocks; tags go by text and interned in turn.
  constexpr int kTags = 3, kTargets = 24;
  std::vector<ZREventTag> tags;
  std::vector<std::string> texts;
  for (int t = 0; t < kTags; ++t) {
    texts.push_back("ModelTag" + std::to_string(t));
    tags.emplace_back(texts.back());
  }
  std::vector<int> targets(kTargets);
  ZREventManager bus;
  ReferenceBus model;
  std::vector<int> called;
  std::mt19937 random(17);
  int nextHandler = 0;
  for (int step = 0; step < 6000; ++step) {
    const int op = static_cast<int>(random() % 16);
    const int tag = static_cast<int>(random() % kTags);
    const int target = static_cast<int>(random() % kTargets);
    const bool byText = random() % 2 == 0;
    if (op < 7) {
      const int handler = nextHandler++;
      ZREventHandler record = [&called, handler](std::string_view, const ZREventArgs&) { called.push_back(handler); };
      if (byText) {
        bus.AddEvent(texts[tag], std::move(record), &targets[target]);
      } else {
        bus.AddEvent(tags[tag], std::move(record), &targets[target]);
      }
      model.Add(tag, target, handler);
    } else if (op < 11) {
      if (byText) {
        bus.RemoveEvent(texts[tag], &targets[target]);
      } else {
        bus.RemoveEvent(tags[tag], &targets[target]);
      }
      model.Remove(tag, target);
    } else if (op < 12) {
      bus.RemoveAllEvent(&targets[target]);
      model.RemoveAll(target);
    } else if (op < 15) {
      called.clear();
      if (byText) {
        bus.ExecuteEvent(texts[tag]);
      } else {
        bus.ExecuteEvent(tags[tag]);
      }
      ASSERT_EQ(called, model.Execute(tag)) << "step " << step;
    } else {
      bus.Update();
      model.Update();
    }
    ASSERT_EQ(bus.PendingRemovals(), model.Pending()) << "step " << step;
    ASSERT_EQ(bus.HasTarget(&targets[target]), model.HasTarget(target)) << "step " << step;
  }
}

}  // namespace
}  // namespace Zarn
