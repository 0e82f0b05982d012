/*
 * Changes, compares and copies state machine variables. Params declares an action's settings to a
 * visitor, and Check, where overridden, returns an error text or an empty string. For most actions
 * the work sits in Act, which RepeatingAction runs on entry and on later updates. Comparisons and
 * switches reduce their values to one event setting and hand it to SendIfSet, while the copy
 * between global and local variables does its work once, in OnEnter.
 */
#include "fsm/actions/VariableActions.h"

#include <cmath>

#include "fsm/Fsm.h"
#include "fsm/FsmGlobals.h"
#include "fsm/actions/EventActions.h"

namespace fsm {

namespace {
// Empty means accepted. Both results are string literals, so the pointer stays valid while Check
// turns it into a std::string.
const char* NeedsVariable(bool isVariable) {
  return isVariable ? "" : "variable must name a variable";
}

void EventParams(FsmParamVisitor& p, FsmString& equal, FsmString& less, FsmString& greater) {
  p.Param("equal", equal, kParamEvent);
  p.Param("lessThan", less, kParamEvent);
  p.Param("greaterThan", greater, kParamEvent);
}
}  // namespace

// Act comes before Finish, so an event it sends leaves while the action is still unfinished. With
// everyFrame nothing here calls Finish, and the action goes on until its state is left.
void RepeatingAction::OnEnter() {
  Act();
  if (!m_everyFrame) Finish();
}

void RepeatingAction::OnUpdate() { Act(); }

// The name is read at the moment of sending. An empty one sends nothing, which lets a comparison
// ignore an outcome.
void RepeatingAction::SendIfSet(const FsmString& event) {
  std::string name = Get(event);
  if (!name.empty()) SendEvent(name);
}

// --- arithmetic -----------------------------------------------------------------------------

void IntAdd::Params(FsmParamVisitor& p) {
  p.Param("variable", m_variable, kParamRequired);
  p.Param("add", m_add);
  EveryFrameParam(p);
}
std::string IntAdd::Check() const { return NeedsVariable(m_variable.IsVariable()); }
// The sum is stored back, so repeats build up: from 5 with add 2, the first run stores 7 and the
// next 9.
void IntAdd::Act() { Set(m_variable, Get(m_variable) + Get(m_add)); }

void FloatAdd::Params(FsmParamVisitor& p) {
  p.Param("variable", m_variable, kParamRequired);
  p.Param("add", m_add);
  p.Param("perSecond", m_perSecond);
  EveryFrameParam(p);
}
std::string FloatAdd::Check() const { return NeedsVariable(m_variable.IsVariable()); }
void FloatAdd::Act() {
  float add = Get(m_add);
  // Scaling keeps the rate independent of the frame rate: add 0.5 over a frame of 0.02 s adds
  // 0.01. Without everyFrame that single share is all that is added.
  if (m_perSecond) add *= float(FrameDelta(false));
  Set(m_variable, Get(m_variable) + add);
}

void BoolFlip::Params(FsmParamVisitor& p) {
  p.Param("variable", m_variable, kParamRequired);
  EveryFrameParam(p);
}
std::string BoolFlip::Check() const { return NeedsVariable(m_variable.IsVariable()); }
void BoolFlip::Act() { Set(m_variable, !Get(m_variable)); }

// --- comparisons ----------------------------------------------------------------------------

void IntCompare::Params(FsmParamVisitor& p) {
  p.Param("integer1", m_a, kParamRequired);
  p.Param("integer2", m_b, kParamRequired);
  EventParams(p, m_equal, m_less, m_greater);
  EveryFrameParam(p);
}

// One of the three outcomes is picked on each run, so with everyFrame its event repeats for as
// long as the relation holds.
void IntCompare::Act() {
  int a = Get(m_a), b = Get(m_b);
  SendIfSet(a == b ? m_equal : a < b ? m_less
                                     : m_greater);
}

void FloatCompare::Params(FsmParamVisitor& p) {
  p.Param("float1", m_a, kParamRequired);
  p.Param("float2", m_b, kParamRequired);
  p.Param("tolerance", m_tolerance);
  EventParams(p, m_equal, m_less, m_greater);
  EveryFrameParam(p);
}

void FloatCompare::Act() {
  float a = Get(m_a), b = Get(m_b);
  // The tolerance is inclusive and tested first: 1.0 against 1.25 is equal with tolerance 0.25,
  // but less with the default 0.
  if (std::fabs(a - b) <= Get(m_tolerance))
    SendIfSet(m_equal);
  else
    SendIfSet(a < b ? m_less : m_greater);
}

void BoolTest::Params(FsmParamVisitor& p) {
  p.Param("variable", m_variable, kParamRequired);
  p.Param("isTrue", m_isTrue, kParamEvent);
  p.Param("isFalse", m_isFalse, kParamEvent);
  EveryFrameParam(p);
}

void BoolTest::Act() { SendIfSet(Get(m_variable) ? m_isTrue : m_isFalse); }

// --- switches -------------------------------------------------------------------------------

void IntSwitch::Params(FsmParamVisitor& p) {
  p.Param("variable", m_variable, kParamRequired);
  p.Param("compareTo", m_compareTo, kParamRequired);
  p.Param("sendEvent", m_events, kParamRequired | kParamEvent);
  EveryFrameParam(p);
}

// Act uses an index into compareTo to read sendEvent, so a shorter event list would be read past
// its end.
std::string IntSwitch::Check() const {
  return m_compareTo.size() == m_events.size() ? "" : "compareTo and sendEvent differ in length";
}

void IntSwitch::Act() {
  int value = Get(m_variable);
  for (std::size_t i = 0; i < m_compareTo.size(); ++i)
    if (Get(m_compareTo[i]) == value) {
      // The first match ends the search even if its event is empty. Without a match nothing is
      // sent.
      SendIfSet(m_events[i]);
      return;
    }
}

void FloatSwitch::Params(FsmParamVisitor& p) {
  p.Param("variable", m_variable, kParamRequired);
  p.Param("lessThan", m_lessThan, kParamRequired);
  p.Param("sendEvent", m_events, kParamRequired | kParamEvent);
  EveryFrameParam(p);
}

std::string FloatSwitch::Check() const {
  return m_lessThan.size() == m_events.size() ? "" : "lessThan and sendEvent differ in length";
}

void FloatSwitch::Act() {
  float value = Get(m_variable);
  for (std::size_t i = 0; i < m_lessThan.size(); ++i)
    if (value < Get(m_lessThan[i])) {
      SendIfSet(m_events[i]);
      return;
    }
}

// --- globals --------------------------------------------------------------------------------

void GlobalVariableCopy::Params(FsmParamVisitor& p) {
  p.Param("global", m_global, kParamRequired);
  p.Param("variable", m_local, kParamRequired);
}

// Just the local name is checked here; the global is looked up on entry.
std::string GlobalVariableCopy::Check() const {
  return fsm().variables().Find(m_local) ? "" : "no variable named \"" + m_local + "\" in this machine";
}

void GlobalVariableCopy::OnEnter() {
  // Finishing first means the early returns below cannot leave the action running.
  Finish();
  FsmVariable* global = FsmGlobals::Instance().Find(m_global);
  FsmVariable* local = fsm().variables().Find(m_local);
  if (!global || !local) {
    LogWarning("no global variable named \"" + m_global + "\"");
    return;
  }
  // On a type mismatch both variables keep their values.
  if (global->type() != local->type()) {
    LogWarning("global \"" + m_global + "\" is " + TypeName(global->type()) + " but \"" + m_local + "\" is " +
               TypeName(local->type()));
    return;
  }
  if (m_toGlobal)
    global->value = local->value;
  else
    local->value = global->value;
}

}  // namespace fsm
