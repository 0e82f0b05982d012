#pragma once
// Checks of a machine that reading alone cannot make, for the content validator: events an
// action sends to its own machine that no transition, global transition or "events" entry
// of that machine knows (nearly always a typo: "OPNE" for "OPEN").
#include <string>
#include <vector>

namespace fsm {

class Fsm;

struct FsmEventUse {
  std::string state;  // the state holding the action
  int action = 0;     // its index in the state
  std::string param;  // the parameter naming the event
  std::string event;
};

// Constant event parameters of actions whose events go to their own machine (actions with
// an event target other than "self" are skipped: their events belong to other machines).
std::vector<FsmEventUse> UndeclaredEvents(Fsm& machine);

}  // namespace fsm
