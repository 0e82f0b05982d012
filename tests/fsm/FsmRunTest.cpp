// The machine's run-time order: moments, events, FINISHED, switching and queueing.
#include "FsmTestSupport.h"

namespace fsm::test {
namespace {

using ::testing::ElementsAre;

TEST_F(FsmTest, TransitionExitsEveryOldActionBeforeEnteringTheNewState) {
  auto m = Build(R"({"states": [
      {"name": "A", "actions": [{"type": "Probe", "name": "a1"}, {"type": "Probe", "name": "a2"}],
       "transitions": {"GO": "B"}},
      {"name": "B", "actions": [{"type": "Probe", "name": "b1"}]}]})");
  m->Start();
  // Drops the init and enter notes from Start, so that the list below holds the switch alone.
  trace().clear();
  m->SendEvent("GO");
  // The event is first offered to the actions in list order. Since none consumes it, the
  // transition follows: both exits in list order, then the enter of b1.
  EXPECT_THAT(trace(), ElementsAre("a1 event GO", "a2 event GO", "a1 exit", "a2 exit", "b1 enter"));
  EXPECT_EQ(m->currentStateName(), "B");
}

TEST_F(FsmTest, ConsumedEventStopsAtTheConsumerAndTakesNoTransition) {
  auto m = Build(R"({"states": [
      {"name": "A", "actions": [{"type": "Probe", "name": "a1", "consume": "GO"}, {"type": "Probe", "name": "a2"}],
       "transitions": {"GO": "B", "OTHER": "B"}},
      {"name": "B"}]})");
  m->Start();
  trace().clear();
  m->SendEvent("GO");
  // The probe returned true for GO, which ends the round: a2 is not asked and the transition to B
  // is not looked up.
  EXPECT_THAT(trace(), ElementsAre("a1 event GO"));
  EXPECT_EQ(m->currentStateName(), "A");
  m->SendEvent("OTHER");  // not consumed: the transition fires
  EXPECT_EQ(m->currentStateName(), "B");
}

TEST_F(FsmTest, FinishedComesOnceAfterTheLastActionFinishes) {
  auto m = Build(R"({"states": [
      {"name": "A", "actions": [{"type": "Probe", "name": "fast", "finishAfter": 1},
                                {"type": "Probe", "name": "slow", "finishAfter": 3}],
       "transitions": {"FINISHED": "B"}},
      {"name": "B", "actions": [{"type": "Probe", "name": "b"}]}]})");
  m->Start();
  trace().clear();
  m->Update();
  m->Update();
  EXPECT_EQ(m->currentStateName(), "A");
  // A finished action gets no more updates; FINISHED follows the third update at once.
  EXPECT_THAT(trace(), ElementsAre("fast update", "slow update", "slow update"));
  trace().clear();
  m->Update();
  // FINISHED travels like an ordinary event, so the actions see it before the transition is taken.
  // The fast probe finished two updates earlier but still belongs to the state, so it gets both
  // the event and its exit.
  EXPECT_THAT(trace(), ElementsAre("slow update", "fast event FINISHED", "slow event FINISHED", "fast exit",
                                   "slow exit", "b enter"));
}

TEST_F(FsmTest, StatesThatFinishAtOnceChainWithinOneCall) {
  // Empty states finish at once; Start runs the whole chain and stops in the waiting state.
  auto m = Build(R"({"startState": "S1", "states": [
      {"name": "S1", "transitions": {"FINISHED": "S2"}},
      {"name": "S2", "actions": [{"type": "Probe", "name": "x", "finishAfter": 0}], "transitions": {"FINISHED": "S3"}},
      {"name": "S3", "actions": [{"type": "Probe", "name": "wait"}]}]})");
  // The probe in S2 calls Finish inside OnEnter because finishAfter is 0, so S2 is done as soon as
  // it is entered, just like the empty S1.
  m->Start();
  EXPECT_EQ(m->currentStateName(), "S3");
}

TEST_F(FsmTest, FinishedPingPongIsCutOffInsteadOfHanging) {
  auto m = Build(R"({"states": [{"name": "A", "transitions": {"FINISHED": "B"}},
                                {"name": "B", "transitions": {"FINISHED": "A"}}]})");
  // A and B are both empty and finish on entry, so the chain has no natural end. Start must give
  // up after a bounded number of switches and say so in the log.
  m->Start();
  ASSERT_FALSE(m->log().empty());
  EXPECT_NE(m->log().back().find("in one step"), std::string::npos);
  m->Update();  // goes on bouncing next frame, still bounded
}

TEST_F(FsmTest, EventsSentDuringATransitionWaitForItToComplete) {
  // a's OnEnter sends GO to its own machine: b still enters before GO is handled.
  auto m = Build(R"({"startState": "Idle", "states": [
      {"name": "Idle", "transitions": {"START": "S"}},
      {"name": "S", "actions": [{"type": "Probe", "name": "a", "sendOnEnter": "GO"}, {"type": "Probe", "name": "b"}],
       "transitions": {"GO": "T"}},
      {"name": "T", "actions": [{"type": "Probe", "name": "t"}]}]})");
  m->Start();
  trace().clear();
  m->SendEvent("START");
  // If GO were handled straight from the OnEnter of a, S would be left before b had entered it,
  // and b would get an exit without an enter. Queueing keeps the enter and exit calls paired.
  EXPECT_THAT(trace(), ElementsAre("a enter", "b enter", "a event GO", "b event GO", "a exit", "b exit", "t enter"));
}

TEST_F(FsmTest, SetStateBeforeStartChoosesTheStartStateAndAfterSwitchesAtOnce) {
  const char* text = R"({"startState": "A", "states": [
      {"name": "A", "actions": [{"type": "Probe", "name": "a"}]},
      {"name": "B", "actions": [{"type": "Probe", "name": "b"}]}]})";
  auto before = Build(text);
  // Before Start this only records the choice: no action is initialised or entered yet, which the
  // next check confirms.
  EXPECT_TRUE(before->SetState("B"));
  EXPECT_FALSE(before->hasInitialised());
  before->Start();
  EXPECT_EQ(before->currentStateName(), "B");
  // Start initialises the actions of both states, including A which is skipped, and only then
  // enters the chosen one.
  EXPECT_THAT(trace(), ElementsAre("a init", "b init", "b enter"));  // A is never entered

  auto after = Build(text);
  after->Start();
  trace().clear();
  EXPECT_TRUE(after->SetState("B"));
  EXPECT_THAT(trace(), ElementsAre("a exit", "b enter"));
  // An unknown name is refused with false and leaves the machine in its current state.
  EXPECT_FALSE(after->SetState("Nowhere"));
  EXPECT_EQ(after->currentStateName(), "B");
}

TEST_F(FsmTest, EventsBeforeStartAreHandledOnceTheStartStateIsEntered) {
  auto m = Build(R"({"states": [{"name": "A", "actions": [{"type": "Probe", "name": "a"}], "transitions": {"GO": "B"}},
                                {"name": "B"}]})");
  // The event is kept rather than dropped. Handled at once it would find no current state, and so
  // no transition to take.
  m->SendEvent("GO");
  m->Start();
  EXPECT_EQ(m->currentStateName(), "B");
}

TEST_F(FsmTest, RestartOnEnableReentersTheStartStateOnlyWhenOn) {
  const char* text = R"({"restartOnEnable": %s, "states": [
      {"name": "A", "transitions": {"GO": "B"}},
      {"name": "B", "actions": [{"type": "Probe", "name": "b"}]}]})";
  for (bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart on" : "restart off");
    char buf[512];
    // The text is a format string whose %s becomes a JSON true or false. snprintf cuts off what
    // exceeds the buffer, so a much longer machine needs a larger one.
    std::snprintf(buf, sizeof buf, text, restart ? "true" : "false");
    auto m = Build(buf);
    m->Start();
    m->SendEvent("GO");
    trace().clear();
    m->OnDisabled();
    // Probe b would note "b event GO" if this arrived, so the traces below also prove that the
    // event was ignored.
    m->SendEvent("GO");  // a disabled machine ignores events
    m->OnEnabled();
    if (restart) {
      // A has no actions, so entering it leaves no note; the state name shows that it was entered.
      EXPECT_THAT(trace(), ElementsAre("b exit"));
      EXPECT_EQ(m->currentStateName(), "A");
    } else {
      EXPECT_TRUE(trace().empty());
      EXPECT_EQ(m->currentStateName(), "B");
    }
  }
}

}  // namespace
}  // namespace fsm::test
