// Reading machines from JSON, the generic actions they run, and global variables.
#include <fstream>
#include <sstream>

#include "FsmTestSupport.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Time.h"
#include "fsm/FsmCheck.h"
#include "fsm/actions/EventActions.h"

namespace fsm::test {
namespace {

// A file that cannot be opened leaves the text empty, and parse throws on empty text, so a wrong
// path fails the test instead of giving an empty machine.
nlohmann::json ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

struct BadMachine {
  const char* json;
  const char* path;  // JSON pointer below the component entry
  const char* what;  // fragment of the message
};

TEST_F(FsmTest, ContentErrorsNameTheFileAndTheJsonPath) {
  // The path leads to the closest place that can be blamed. An unknown key or a bad value is named
  // itself, a missing parameter is named where it should stand, and a fault between two
  // parameters, such as lists of unequal length, names the whole action.
  const BadMachine cases[] = {
      {R"({"states": [{"name": "A", "actions": [{"type": "Nope"}]}]})", "/states/0/actions/0/type", "unknown action type"},
      {R"({"states": [{"name": "A", "actions": [{"type": "WaitAction", "time": "soon"}]}]})",
       "/states/0/actions/0/time", "expected number"},
      {R"({"states": [{"name": "A", "actions": [{"type": "WaitAction", "tme": 1}]}]})",
       "/states/0/actions/0/tme", "unknown parameter"},
      {R"({"states": [{"name": "A", "transitions": {"GO": "B"}}]})", "/states/0/transitions/GO", "no state named"},
      {R"({"variables": {"n": 1}, "states": [{"name": "A", "actions": [{"type": "WaitAction", "time": {"var": "n"}}]}]})",
       "/states/0/actions/0/time/var", "is int, expected float"},
      {R"({"states": [{"name": "A", "actions": [{"type": "WaitAction", "time": {"var": "missing"}}]}]})",
       "/states/0/actions/0/time/var", "no variable"},
      {R"({"states": [{"name": "A", "actions": [{"type": "SendEventAction"}]}]})", "/states/0/actions/0/event",
       "required"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "a second state"},
      {R"({"startState": "Z", "states": [{"name": "A"}]})", "/startState", "no state named"},
      {R"({"variables": {"n": 0}, "states": [{"name": "A", "actions": [
          {"type": "IntSwitch", "variable": {"var": "n"}, "compareTo": [1, 2], "sendEvent": ["ONE"]}]}]})",
       "/states/0/actions/0", "differ in length"},
      {R"({"states": [{"name": "A", "actions": [{"type": "MoveTo", "position": [1, 2, 3], "ease": "Wobbly"}]}]})",
       "/states/0/actions/0", "unknown ease"},
      {R"({"states": [{"name": "A", "actions": [{"type": "ActivateObject", "gameObject": {"ref": 3}}]}]})",
       "/states/0/actions/0/gameObject", "loader"},
      {R"({"variables": {"v": {"type": "vec4"}}, "states": [{"name": "A"}]})", "/variables/v/type", "unknown type"},
      {R"({"states": []})", "/states", "non-empty"},
      {R"({"startstate": "A", "states": [{"name": "A"}]})", "/startstate", "unknown key"},
  };
  // A non-empty base shows that the reader puts its own path after the caller's: a bad startState
  // is reported as /objects/2/components/1/startState.
  const std::string base = "/objects/2/components/1";
  for (const BadMachine& c : cases) {
    SCOPED_TRACE(c.json);
    Fsm machine;
    try {
      // The empty last member means there is nothing to resolve object references with, which is
      // what the {"ref": 3} case relies on for its error.
      ReadFsm(nlohmann::json::parse(c.json), machine, FsmReadContext{"Scenes/Level3.scene.json", base, {}});
      ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "Scenes/Level3.scene.json");
      EXPECT_EQ(e.jsonPath(), base + c.path);
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST_F(FsmTest, EventsSentToTheOwnMachineMustBeDeclared) {
  auto m = Build(R"({"events": ["RING"], "states": [
      {"name": "A", "actions": [
          {"type": "WaitAction", "time": 1, "finishEvent": "OPNE"},
          {"type": "RandomEvent", "events": ["OPEN", "RING", "FINISHED"]},
          {"type": "SendEventAction", "event": "ELSEWHERE", "target": "all"}],
       "transitions": {"OPEN": "B"}},
      {"name": "B"}]})");
  // Only OPNE is left over. OPEN is known from a transition, RING from the events list, FINISHED
  // is accepted without being declared, and ELSEWHERE goes to all machines, so another one may
  // handle it.
  auto found = UndeclaredEvents(*m);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].state, "A");
  // The position of the action within its state, counted from 0.
  EXPECT_EQ(found[0].action, 0);
  EXPECT_EQ(found[0].param, "finishEvent");
  EXPECT_EQ(found[0].event, "OPNE");
}

TEST_F(FsmTest, TapCounterReachesItsWinStateThroughTheGenericActions) {
  auto m = std::make_unique<Fsm>();
  ReadFsm(ReadFile(QUILLON_TEST_DATA "/fsm/TapCounter.json"), *m, FsmReadContext{"TapCounter.json", "", {}});
  // The clock is set back before Start, so the wait in Celebrate is measured from zero by the
  // Advance calls below.
  engine::Time::Reset();
  m->Start();
  m->SendEvent("TAP");
  m->SendEvent("TAP");
  // Two taps are counted in the variable without leaving Idle; the third one makes the switch
  // inside the SendEvent call, with no Update needed.
  EXPECT_EQ(m->currentStateName(), "Idle");
  EXPECT_EQ(m->variables().Get<int>("taps"), 2);
  m->SendEvent("TAP");
  EXPECT_EQ(m->currentStateName(), "Celebrate");
  double now = 0;
  for (int frame = 0; frame < 4; ++frame) {  // 0.4 s: still waiting
    // Advance takes the absolute time, not a step, so the running sum is passed on: 0.1, 0.2 and
    // so on.
    engine::Time::Advance(now += 0.1);
    m->Update();
  }
  EXPECT_EQ(m->currentStateName(), "Celebrate");
  // The fifth step brings the clock to 0.5 s, where the wait ends and Won is entered within the
  // same Update.
  engine::Time::Advance(now += 0.1);
  m->Update();
  EXPECT_EQ(m->currentStateName(), "Won");
  engine::Time::Reset();
}

TEST_F(FsmTest, GlobalWrittenFromCodeIsReadByAnActionAndBack) {
  FsmGlobals::Instance().LoadFromText(R"({"variables": {"QNGlobalCurStage": 1}})", "Resources/FsmGlobals.json");
  auto m = Build(R"({"variables": {"seen": 0}, "states": [
      {"name": "Watch", "actions": [
         {"type": "IntCompare", "integer1": {"global": "QNGlobalCurStage"}, "integer2": 2, "equal": "ON_TWO",
          "everyFrame": true}],
       "transitions": {"ON_TWO": "Two"}},
      {"name": "Two", "actions": [
         {"type": "GetGlobalVariable", "global": "QNGlobalCurStage", "variable": "seen"},
         {"type": "SetIntValue", "variable": {"global": "QNGlobalCurStage"}, "value": 7}]}]})");
  m->Start();
  m->Update();
  EXPECT_EQ(m->currentStateName(), "Watch");
  // The write comes from outside the machine and sends no event. The comparison notices it only
  // because everyFrame makes it look again on the next Update.
  ASSERT_TRUE(FsmGlobals::Instance().Set("QNGlobalCurStage", 2));
  m->Update();
  EXPECT_EQ(m->currentStateName(), "Two");
  // The actions of Two run in list order: the global, still 2, is copied into seen before the
  // second action overwrites it with 7. Swapped, they would leave 7 in both.
  EXPECT_EQ(m->variables().Get<int>("seen"), 2);
  EXPECT_EQ(FsmGlobals::Instance().Get<int>("QNGlobalCurStage"), 7);
  EXPECT_FALSE(FsmGlobals::Instance().Set("QNGlobalCurStage", 1.5f));  // an int stays an int
}

TEST_F(FsmTest, MissingGlobalIsWarnedOnceInTheMachineLog) {
  auto m = Build(R"({"states": [{"name": "A", "actions": [
      {"type": "IntCompare", "integer1": {"global": "Nope"}, "integer2": 0, "everyFrame": true}]}]})");
  m->Start();
  m->Update();
  m->Update();
  // The comparison stays active through Start and two updates, yet a single line is logged. One
  // warning a frame would soon bury the rest of the log.
  ASSERT_EQ(m->log().size(), 1u);
  EXPECT_NE(m->log().front().find("IntCompare: no global variable named \"Nope\""), std::string::npos);
}

TEST_F(FsmTest, ShippedGlobalsFileDeclaresTheCurrentStage) {
  // Load reports failure through the returned text, so an empty string means that the file was
  // read.
  EXPECT_EQ(FsmGlobals::Instance().Load(QUILLON_SOURCE_CONTENT_DIR), "");
  EXPECT_TRUE(FsmGlobals::Instance().Get<int>("QNGlobalCurStage").has_value());
  // Neither value fits an int: 1.5 has a fraction and 1e400 is beyond a double, which the JSON
  // parser rejects with an exception of its own. Both must come out as a ContentError naming the
  // value, since any other exception would escape the catch below.
  for (const char* text : {R"({"variables": {"QNGlobalCurStage": {"type": "int", "value": 1.5}}})",
                           R"({"variables": {"QNGlobalCurStage": {"type": "int", "value": 1e400}}})"}) {
    SCOPED_TRACE(text);
    try {
      FsmGlobals::Instance().LoadFromText(text, FsmGlobals::kResourceFile);
      ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.jsonPath(), "/variables/QNGlobalCurStage/value");
    }
  }
}

TEST_F(FsmTest, RandomEventNeverPicksAZeroWeightAndAvoidsRepeats) {
  // The fixed seed makes a run repeatable. The checks do not depend on it: weight 0 rules A out
  // whatever number is drawn.
  FsmRandom().seed(7);
  auto weighted = Build(R"({"states": [
      {"name": "Roll", "actions": [{"type": "RandomEvent", "events": ["A", "B"], "weights": [0, 1]}],
       "transitions": {"A": "GotA", "B": "GotB"}},
      {"name": "GotA"}, {"name": "GotB"}]})");
  weighted->Start();
  EXPECT_EQ(weighted->currentStateName(), "GotB");

  // With two events and noRepeat, the picks must alternate. The action therefore has to remember
  // its last pick after Roll has been left and entered again.
  auto alternating = Build(R"({"states": [
      {"name": "Roll", "actions": [{"type": "RandomEvent", "events": ["A", "B"], "noRepeat": true}],
       "transitions": {"A": "GotA", "B": "GotB"}},
      {"name": "GotA", "transitions": {"AGAIN": "Roll"}}, {"name": "GotB", "transitions": {"AGAIN": "Roll"}}]})");
  alternating->Start();
  std::string last = alternating->currentStateName();
  for (int i = 0; i < 10; ++i) {
    // One call runs two switches: AGAIN leads back to Roll, whose action picks at once and moves
    // on to GotA or GotB.
    alternating->SendEvent("AGAIN");
    EXPECT_NE(alternating->currentStateName(), last);
    last = alternating->currentStateName();
  }
}

}  // namespace
}  // namespace fsm::test
