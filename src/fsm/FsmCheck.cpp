/*
 * Walks the states' actions, collects the event names each one holds as constants, and lists those
 * the machine doesn't declare. EventLister gathers the names through the action's own Params()
 * list, so a new action type needs no code here.
 */
#include "fsm/FsmCheck.h"

#include "fsm/Fsm.h"

namespace fsm {

namespace {
struct EventLister : FsmParamVisitor {
  std::vector<std::pair<std::string, std::string>> events;  // param, event
  bool sendsElsewhere = false;

  void Visit(std::string_view name, FsmParamRef ref, unsigned flags) override {
    if (auto* target = std::get_if<FsmEventTarget*>(&ref)) {
      // Object and All targets both count as elsewhere.
      if ((*target)->kind != FsmEventTarget::Kind::Self) sendsElsewhere = true;
      return;
    }
    if (!(flags & kParamEvent)) return;
    if (auto* one = std::get_if<FsmString*>(&ref))
      Add(name, **one);
    else if (auto* list = std::get_if<std::vector<FsmString>*>(&ref))
      for (const FsmString& e : **list) Add(name, e);
    else if (auto* plain = std::get_if<std::string*>(&ref); plain && !(*plain)->empty())
      events.emplace_back(std::string(name), **plain);
  }
  void Add(std::string_view name, const FsmString& e) {
    // An event held in a variable is known only at run time, so it isn't listed.
    if (e.source == ParamSource::Constant && !e.constant.empty()) events.emplace_back(std::string(name), e.constant);
  }
};
}  // namespace

std::vector<FsmEventUse> UndeclaredEvents(Fsm& machine) {
  std::vector<FsmEventUse> out;
  for (const auto& state : machine.states()) {
    for (std::size_t i = 0; i < state->actions.size(); ++i) {
      EventLister lister;
      state->actions[i]->Params(lister);
      // Decided after Params() has finished, because the target may be listed after the event it
      // applies to.
      if (lister.sendsElsewhere) continue;
      for (auto& [param, event] : lister.events)
        if (!machine.IsDeclaredEvent(event)) out.push_back(FsmEventUse{state->name, int(i), param, event});
    }
  }
  return out;
}

}  // namespace fsm
