/*
 * Timed and random event actions, with the frame clock and random source they share. WaitAction
 * and SendEventAction start a countdown on entry and tick it in each update until it runs out;
 * NextFrameEvent compares frame numbers instead, and RandomEvent does all its work on entry. Each
 * one calls Finish before it sends.
 */
#include "fsm/actions/EventActions.h"

#include "engine/platform/Time.h"
#include "fsm/Fsm.h"

namespace fsm {

double FrameDelta(bool realTime) {
  return realTime ? engine::Time::unscaledDeltaTimeAsDouble() : engine::Time::deltaTimeAsDouble();
}

std::mt19937& FsmRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// --- WaitAction -----------------------------------------------------------------------------

void WaitAction::Params(FsmParamVisitor& p) {
  p.Param("time", m_time);
  p.Param("finishEvent", m_finishEvent, kParamEvent);
  p.Param("realTime", m_realTime);
}

void WaitAction::OnEnter() {
  m_left.Start(Get(m_time));
  // A time of zero or less ends the wait on entry, without an update.
  if (m_left.Done()) Done();
}

void WaitAction::OnUpdate() {
  if (m_left.Tick(m_realTime)) Done();
}

void WaitAction::Done() {
  // Finishes first, so the action is already done when the event can change the state.
  Finish();
  std::string event = Get(m_finishEvent);
  if (!event.empty()) SendEvent(event);
}

// --- SendEventAction ------------------------------------------------------------------------

void SendEventAction::Params(FsmParamVisitor& p) {
  p.Param("event", m_event, kParamRequired | kParamEvent);
  p.Param("target", m_target);
  p.Param("delay", m_delay);
  p.Param("realTime", m_realTime);
}

void SendEventAction::OnEnter() {
  m_left.Start(Get(m_delay));
  if (m_left.Done()) Send();
}

void SendEventAction::OnUpdate() {
  if (m_left.Tick(m_realTime)) Send();
}

void SendEventAction::Send() {
  Finish();
  std::string event = Get(m_event);
  // The name may come out empty only now, when it is read; the action has finished by then and
  // just warns.
  if (event.empty()) {
    LogWarning("no event to send");
    return;
  }
  SendEvent(m_target, event);
}

// --- NextFrameEvent -------------------------------------------------------------------------

void NextFrameEvent::Params(FsmParamVisitor& p) { p.Param("event", m_event, kParamRequired | kParamEvent); }

void NextFrameEvent::OnEnter() { m_enteredAt = engine::Time::frameCount(); }

void NextFrameEvent::OnUpdate() {
  // The engine's frame count, not the machine's updates: a state entered in the Start pass
  // or by an event earlier in the frame gets its Update in that same frame.
  if (engine::Time::frameCount() <= m_enteredAt) return;
  Finish();
  SendEvent(Get(m_event));
}

// --- RandomEvent ----------------------------------------------------------------------------

void RandomEvent::Params(FsmParamVisitor& p) {
  p.Param("events", m_events, kParamRequired | kParamEvent);
  p.Param("weights", m_weights);
  p.Param("noRepeat", m_noRepeat);
}

std::string RandomEvent::Check() const {
  if (m_events.empty()) return "events is empty";
  if (!m_weights.empty() && m_weights.size() != m_events.size()) return "weights and events differ in length";
  return {};
}

void RandomEvent::OnEnter() {
  Finish();
  std::vector<float> weights(m_events.size(), 1.f);
  // Negative weights count as 0; events without a given weight keep 1.
  for (std::size_t i = 0; i < m_weights.size() && i < weights.size(); ++i) weights[i] = std::max(0.f, Get(m_weights[i]));
  // With weights 1 and 3 and the second event sent last, this leaves 1 and 0, so the first is
  // certain. A single event is exempt, or it could be sent only once.
  if (m_noRepeat && m_last >= 0 && weights.size() > 1) weights[std::size_t(m_last)] = 0.f;
  float total = 0.f;
  for (float w : weights) total += w;
  // discrete_distribution needs a positive sum. Besides weights that are all 0, noRepeat can cause
  // this by removing the only positive one.
  if (total <= 0.f) {
    LogWarning("every weight is 0; no event sent");
    return;
  }
  std::size_t chosen = std::size_t(std::discrete_distribution<int>(weights.begin(), weights.end())(FsmRandom()));
  m_last = int(chosen);
  SendEvent(Get(m_events[chosen]));
}

}  // namespace fsm
