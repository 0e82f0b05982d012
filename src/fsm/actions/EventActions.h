#pragma once
// Generic actions about time and events.
//
//   WaitAction       {"time": 1.0, "finishEvent": "OPEN", "realTime": false}
//                    finishes after `time` seconds (scaled game time unless realTime) and
//                    then sends finishEvent, if given, to its own machine
//   SendEventAction  {"event": "OPEN", "target": <event target>, "delay": 0, "realTime": false}
//                    sends the event when entered (delay 0) or `delay` seconds later, then
//                    finishes; leaving the state first cancels a delayed send
//   NextFrameEvent   {"event": "GO"}  sends the event to its own machine in the next frame
//   RandomEvent      {"events": ["A", "B"], "weights": [1, 3], "noRepeat": false}
//                    sends one of the events to its own machine, chosen by weight (equal
//                    weights when none are given); noRepeat avoids the previous choice
#include <random>

#include "fsm/FsmAction.h"

namespace fsm {

// Seconds of this frame: scaled, or real for actions that run while the game is paused.
double FrameDelta(bool realTime);

// A countdown of game seconds. It counts as run out within a microsecond of its end, so that
// frame times which add up to the wait on paper (5 × 0.1 s) end it in that frame.
struct Countdown {
  double left = 0.0;
  void Start(float seconds) { left = seconds; }
  bool Tick(bool realTime) {
    left -= FrameDelta(realTime);
    return Done();
  }
  bool Done() const { return left <= 1e-6; }
};

// The random source of the package's actions; tests seed it for repeatable runs.
std::mt19937& FsmRandom();

class WaitAction : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override;

private:
  void Done();
  FsmFloat m_time = 1.f;
  FsmString m_finishEvent;
  bool m_realTime = false;
  Countdown m_left;
};

class SendEventAction : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override;

private:
  void Send();
  FsmString m_event;
  FsmEventTarget m_target;
  FsmFloat m_delay = 0.f;
  bool m_realTime = false;
  Countdown m_left;
};

class NextFrameEvent : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  void OnEnter() override;
  void OnUpdate() override;

private:
  FsmString m_event;
  int m_enteredAt = 0;
};

class RandomEvent : public FsmAction {
public:
  void Params(FsmParamVisitor& p) override;
  std::string Check() const override;
  void OnEnter() override;

private:
  std::vector<FsmString> m_events;
  std::vector<FsmFloat> m_weights;
  bool m_noRepeat = false;
  int m_last = -1;
};

}  // namespace fsm
