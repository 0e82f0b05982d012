/*
 * Checks that event tags intern their text and that an event bus treats a tag and its plain text
 * as one key. The fixture's recorder handlers append a letter to a shared string, which Send
 * clears before each dispatch, so the result spells out which listeners ran and in what order.
 * Listeners run newest first. Removal only marks an entry, and a later Update takes it out of the
 * list, which can reorder the survivors.
 */
#include "frame/ZREventTag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ZREventManager.h"

namespace Zarn {
namespace {

TEST(ZREventTagTest, InterningGivesOneTagPerText) {
  const ZREventTag a("TagTest_Alpha");
  const std::string text = "TagTest_Alpha";
  const ZREventTag again(text);
  const ZREventTag other("TagTest_Beta");
  EXPECT_EQ(a, again);
  EXPECT_EQ(a.id(), again.id());
  // The two tags were built from different buffers, a literal and a std::string, so equal data
  // pointers mean both refer to one stored copy.
  EXPECT_EQ(a.str().data(), again.str().data()) << "one stored text per tag";
  EXPECT_EQ(a.str(), "TagTest_Alpha");
  EXPECT_FALSE(a == other);
  // Id 0 belongs to the default tag, so interned text must get another value.
  EXPECT_NE(a.id(), 0u);

  EXPECT_EQ(ZREventTag(""), ZREventTag());
  EXPECT_EQ(ZREventTag().id(), 0u);
  EXPECT_EQ(ZREventTag().str(), "");
}

// The bus is given only the address of an owner, which is the key for RemoveEvent and HasTarget.
struct TagOwner {
  char name;
};

class EventTagBusTest : public ::testing::Test {
protected:
  // The handler writes to the fixture's string whichever bus calls it, so a second bus can be
  // observed in the same way.
  ZREventHandler Recorder(char name) {
    return [this, name](std::string_view, const ZREventArgs&) { calls += name; };
  }
  std::string Send(ZREventTag tag) {
    calls.clear();
    bus.ExecuteEvent(tag);
    return calls;
  }
  std::string Send(std::string_view tag) {
    calls.clear();
    bus.ExecuteEvent(tag);
    return calls;
  }

  ZREventManager bus;
  std::string calls;
  TagOwner a{'A'}, b{'B'}, c{'C'}, d{'D'};
};

TEST_F(EventTagBusTest, TextAndTagNameTheSameListWhenEverTheTagWasMade) {
  const ZREventTag before("TagTest_Order");
  bus.AddEvent("TagTest_Order", Recorder('A'), &a);
  bus.AddEvent(before, Recorder('B'), &b);
  const ZREventTag after("TagTest_Order");
  bus.AddEvent(after, Recorder('C'), &c);
  bus.AddEvent("TagTest_Order", Recorder('D'), &d);
  bus.AddEvent(after, Recorder('X'), &d);  // the same (target, tag) by the other API: dropped

  EXPECT_EQ(Send(before), "DCBA");
  EXPECT_EQ(Send("TagTest_Order"), "DCBA");
  EXPECT_EQ(bus.EntryCount(after), 4u);
  EXPECT_EQ(bus.EntryCount("TagTest_Order"), 4u);

  bus.RemoveEvent("TagTest_Order", &b);
  bus.RemoveEvent(after, &a);
  EXPECT_EQ(Send(after), "DC");
  // The slots are A B C D with A and B marked. Moving the last entry into each freed slot gives D
  // B C, then D C, and running from the back yields "CD".
  bus.Update();  // A goes first (marked last) and D takes its slot; then C takes B's
  EXPECT_EQ(Send(before), "CD");
  EXPECT_EQ(Send("TagTest_Order"), "CD");
}

TEST_F(EventTagBusTest, HandlersReceiveTheTagsText) {
  const ZREventTag tag("TagTest_Text");
  std::vector<std::string> seen;
  bus.AddEvent(
      tag, [&](std::string_view t, const ZREventArgs& args) { seen.emplace_back(t); (void)args; }, &a);
  bus.ExecuteEvent(tag, {1});
  bus.ExecuteEvent(std::string("TagTest_Text"), {2});
  EXPECT_EQ(seen, (std::vector<std::string>{"TagTest_Text", "TagTest_Text"}));
}

TEST_F(EventTagBusTest, TagsUnknownToThisBusDoNothing) {
  const ZREventTag tag("TagTest_ElsewhereOnly");
  ZREventManager other;
  other.AddEvent(tag, Recorder('O'), &a);
  EXPECT_EQ(Send(tag), "");
  EXPECT_EQ(Send("TagTest_NeverInterned"), "");
  // Removing a pair this bus never held must leave no mark behind, hence the zero pending removals
  // below.
  bus.RemoveEvent(tag, &a);
  bus.RemoveEvent("TagTest_NeverInterned", &a);
  EXPECT_EQ(bus.EntryCount(tag), 0u);
  EXPECT_EQ(bus.PendingRemovals(), 0u);
  other.ExecuteEvent(tag);
  EXPECT_EQ(calls, "O");
}

TEST_F(EventTagBusTest, ListenersAddedDuringADispatchWaitAndTheRunningHandlerSurvivesGrowth) {
  // Enough newcomers to make the list grow several times while the handler that adds them is
  // running; the handler's own state is used after the growth.
  const ZREventTag tag("TagTest_Grow");
  std::vector<TagOwner> newcomers(40);
  bus.AddEvent(tag, Recorder('A'), &a);
  bus.AddEvent(
      tag,
      [&, name = std::string("B")](std::string_view, const ZREventArgs&) {
        for (TagOwner& o : newcomers) bus.AddEvent(tag, Recorder('n'), &o);
        calls += name;
      },
      &b);
  EXPECT_EQ(Send(tag), "BA");
  // The second dispatch runs the same adding handler again, but its 40 pairs are already
  // registered and are dropped as duplicates.
  EXPECT_EQ(Send(tag), std::string(40, 'n') + "BA") << "the newcomers run from the next dispatch";
}

TEST_F(EventTagBusTest, RemovalAndNestingDuringADispatch) {
  const ZREventTag tag("TagTest_Remove");
  bus.AddEvent(tag, Recorder('A'), &a);
  bus.AddEvent(tag, Recorder('B'), &b);
  bus.AddEvent(
      tag,
      [&](std::string_view, const ZREventArgs&) {
        calls += 'C';
        // The handler must mark itself before the nested dispatch, or it would call itself without
        // end. The nested run skips C and B and adds one A; the outer run then skips B and adds
        // the other, giving "CAA".
        bus.RemoveEvent(tag, &c);
        bus.RemoveEvent(tag, &b);
        bus.ExecuteEvent(tag);  // nested: sees the marks
      },
      &c);
  EXPECT_EQ(Send(tag), "CAA");
  bus.Update();
  EXPECT_EQ(Send(tag), "A");
  EXPECT_FALSE(bus.HasTarget(&b));
  EXPECT_FALSE(bus.HasTarget(&c));
}

}  // namespace
}  // namespace Zarn
