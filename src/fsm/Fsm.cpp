/*
 * Runs a state machine as a queue of small steps. Events, switches, stops and restarts become
 * Pending entries, and Drain takes them one at a time, calling Handle, ExitCurrent and Enter,
 * which in turn call the actions. m_busy is what keeps steps from nesting: while it is above zero,
 * Queue only appends and the Drain further up the stack picks the entry up. States are referred to
 * by their index in m_states, with -1 for none, so a state has to be added before a transition can
 * name it.
 */
#include "fsm/Fsm.h"

#include "engine/core/Log.h"
#include "fsm/StateMachine.h"

namespace fsm {

// Marks the machine as busy for the length of a scope, early returns included. It counts instead
// of setting a flag, so an inner scope that ends does not make an outer one look idle.
struct Fsm::Busy {
  explicit Busy(Fsm& f) : fsm(f) { ++fsm.m_busy; }
  ~Busy() { --fsm.m_busy; }
  Fsm& fsm;
};

// Index of the state the event leads to, or -1 when this state has no transition for it.
int FsmState::Target(std::string_view event) const {
  for (const auto& [name, to] : transitions)
    if (name == event) return to;
  return -1;
}

Fsm::Fsm(std::string name) : m_name(std::move(name)) {}
Fsm::~Fsm() = default;

FsmState& Fsm::AddState(std::string name) {
  if (FsmState* known = FindState(name)) return *known;
  m_states.push_back(std::make_unique<FsmState>());
  m_states.back()->name = std::move(name);
  // The first state added is the start state until SetStartState or SetState names another.
  if (m_startState.empty()) m_startState = m_states.back()->name;
  return *m_states.back();
}

int Fsm::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < m_states.size(); ++i)
    if (m_states[i]->name == name) return int(i);
  return -1;
}

FsmState* Fsm::FindState(std::string_view name) {
  int i = StateIndex(name);
  return i < 0 ? nullptr : m_states[i].get();
}

namespace {
// Keeps at most one entry per event: adding "HIT" to 2 and then "HIT" to 5 leaves the single entry
// "HIT" to 5.
void SetTransition(std::vector<std::pair<std::string, int>>& list, std::string event, int to) {
  for (auto& t : list)
    if (t.first == event) {
      t.second = to;
      return;
    }
  list.emplace_back(std::move(event), to);
}
}  // namespace

bool Fsm::AddTransition(std::string_view from, std::string event, std::string_view to) {
  FsmState* source = FindState(from);
  int target = StateIndex(to);
  if (!source || target < 0) return false;
  SetTransition(source->transitions, std::move(event), target);
  return true;
}

bool Fsm::AddGlobalTransition(std::string event, std::string_view to) {
  int target = StateIndex(to);
  if (target < 0) return false;
  SetTransition(m_global, std::move(event), target);
  return true;
}

FsmAction& Fsm::AddAction(FsmState& state, std::unique_ptr<FsmAction> action, std::string typeName) {
  // The action reaches variables, events and the log through this pointer, so it is set before any
  // of its callbacks can run.
  action->m_fsm = this;
  if (!typeName.empty()) action->m_typeName = std::move(typeName);
  state.actions.push_back(std::move(action));
  return *state.actions.back();
}

bool Fsm::IsDeclaredEvent(std::string_view event) const {
  // FINISHED is raised by the machine itself, so it counts as declared even when no transition
  // uses it.
  if (event == kFinished) return true;
  for (const auto& e : m_events)
    if (e == event) return true;
  for (const auto& [name, to] : m_global)
    if (name == event) return true;
  for (const auto& state : m_states)
    if (state->Target(event) >= 0) return true;
  return false;
}

bool Fsm::SetStartState(std::string_view state) {
  if (StateIndex(state) < 0) {
    LogWarning("no state named \"" + std::string(state) + "\" to start in");
    return false;
  }
  m_startState = std::string(state);
  return true;
}

const std::string& Fsm::currentStateName() const {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  return m_current >= 0 ? m_states[m_current]->name : none;
}

// --- running --------------------------------------------------------------------------------

void Fsm::Start() {
  if (m_initialised) return;
  Busy busy(*this);
  for (auto& state : m_states)
    for (auto& action : state->actions) action->OnInit();
  // Set only after every OnInit has run: an event sent from OnInit still goes to m_early, and a
  // SetState there still changes m_startState, which is read next.
  m_initialised = true;
  int start = StateIndex(m_startState);
  if (start < 0 && !m_states.empty()) start = 0;
  if (start >= 0) {
    if (m_enabled)
      Enter(start);
    else
      m_resumeState = start;
  }
  // Events sent by the start state's OnEnter are already queued and go ahead of these. When the
  // machine starts disabled, no state is active and Handle drops the early events.
  for (auto& e : m_early) m_queue.push_back(Pending{Pending::Kind::Event, std::move(e)});
  m_early.clear();
  Drain();
}

void Fsm::Update() {
  if (!m_initialised || !m_enabled) return;
  ++m_updates;
  // Idle: every action of the state finished and FINISHED was handled; only an event or a
  // switch from outside can change anything, and those do not wait for Update.
  if (m_finishedRaised && m_queue.empty()) return;
  Busy busy(*this);
  if (m_current >= 0) {
    // The state cannot change during this loop: switches are queued while busy.
    for (auto& action : m_states[m_current]->actions)
      if (!action->finished()) action->OnUpdate();
  }
  Drain();
}

void Fsm::Queue(Pending p) {
  m_queue.push_back(std::move(p));
  if (m_busy) return;
  // Held while draining, so whatever the actions request meanwhile is appended and not run inside
  // the current step.
  Busy busy(*this);
  Drain();
}

void Fsm::SendEvent(std::string_view event) {
  if (!m_initialised) {
    // Kept for the start; bounded, since a machine that never starts (an inactive object)
    // must not collect every event sent to it.
    if (m_early.size() < kMaxEarlyEvents) m_early.emplace_back(event);
    return;
  }
  if (!m_enabled) return;
  Queue(Pending{Pending::Kind::Event, std::string(event)});
}

bool Fsm::SetState(std::string_view state) {
  int index = StateIndex(state);
  if (index < 0) {
    LogWarning("no state named \"" + std::string(state) + "\"");
    return false;
  }
  if (!m_initialised) {
    m_startState = std::string(state);
  } else if (!m_enabled) {
    m_resumeState = index;
  } else {
    Queue(Pending{Pending::Kind::Switch, {}, index});
  }
  return true;
}

void Fsm::OnEnabled() {
  if (m_enabled) return;
  m_enabled = true;
  if (!m_initialised) return;
  // Taken and cleared before queueing, since the queue may run actions at once and a later
  // enabling must not repeat this switch.
  int target = m_resumeState;
  m_resumeState = -1;
  if (target >= 0) {
    Queue(Pending{Pending::Kind::Switch, {}, target});
  } else if (m_restartOnEnable && m_current < 0) {
    Queue(Pending{Pending::Kind::Restart});
  }
}

void Fsm::OnDisabled() {
  if (!m_enabled) return;
  if (m_initialised && m_restartOnEnable) {
    // The state is left now, or after the step in progress when busy. Events sent from then
    // on (OnExit's own included) are ignored like those to any disabled machine.
    Queue(Pending{Pending::Kind::Stop});
  }
  m_enabled = false;
}

void Fsm::Shutdown() {
  m_enabled = false;
  m_resumeState = -1;
  // Requests still waiting are dropped before the last OnExit runs, so none of them can enter
  // another state.
  m_queue.clear();
  m_early.clear();
  if (m_busy) {
    // Destroyed from inside its own step: the actions are on the stack; only stop.
    m_current = -1;
    return;
  }
  Busy busy(*this);
  ExitCurrent();
}

void Fsm::Drain() {
  int steps = 0;
  for (;;) {
    if (!m_queue.empty()) {
      // With a limit of 100, the 101st pass warns and returns with its entry still queued. A later
      // Update or request goes on from there; FINISHED counts as a step too.
      if (++steps > kMaxStepsPerCall) {
        LogWarning("more than " + std::to_string(kMaxStepsPerCall) +
                   " events or switches in one step; the rest waits for the next frame");
        return;
      }
      // Moved out before it runs: a Shutdown from inside the step clears the queue while the
      // event's text is still in use.
      Pending p = std::move(m_queue.front());
      m_queue.pop_front();
      switch (p.kind) {
        case Pending::Kind::Event: Handle(p.event); break;
        case Pending::Kind::Switch:
          // A switch to the state already active also leaves and enters it again.
          ExitCurrent();
          Enter(p.state);
          break;
        case Pending::Kind::Stop: ExitCurrent(); break;
        case Pending::Kind::Restart:
          if (m_current < 0) {
            int start = StateIndex(m_startState);
            if (start >= 0) Enter(start);
          }
          break;
      }
      continue;
    }
    // Enter clears m_finishedRaised, so each entry raises FINISHED once. A state without actions
    // gets here right after it is entered.
    if (m_enabled && m_current >= 0 && !m_finishedRaised && AllFinished()) {
      m_finishedRaised = true;
      m_queue.push_back(Pending{Pending::Kind::Event, std::string(kFinished)});
      continue;
    }
    return;
  }
}

void Fsm::Handle(std::string_view event) {
  // With no active state, as after a Stop, the event is dropped.
  if (m_current < 0) return;
  FsmState& state = *m_states[m_current];
  for (auto& action : state.actions)
    if (action->OnEvent(event)) return;
  int to = state.Target(event);
  // Global transitions are consulted only when the state has none of its own for the event.
  if (to < 0)
    for (const auto& [name, target] : m_global)
      if (name == event) to = target;
  if (to < 0) return;
  ExitCurrent();
  Enter(to);
}

void Fsm::Enter(int state) {
  m_current = state;
  // Both kinds of finished flag are cleared before the first OnEnter, so a Finish() called from
  // OnEnter counts.
  m_finishedRaised = false;
  auto& actions = m_states[state]->actions;
  for (auto& action : actions) action->m_finished = false;
  for (auto& action : actions) action->OnEnter();
}

void Fsm::ExitCurrent() {
  if (m_current < 0) return;
  for (auto& action : m_states[m_current]->actions) action->OnExit();
  // Cleared after the OnExit calls, so warnings logged from them still carry the name of the state
  // being left.
  m_current = -1;
}

// Needs an active state, since m_current is used as an index unchecked. Drain tests that first.
bool Fsm::AllFinished() const {
  for (const auto& action : m_states[m_current]->actions)
    if (!action->finished()) return false;
  return true;
}

// --- log ------------------------------------------------------------------------------------

void Fsm::LogWarning(std::string_view message) {
  // The line starts with the state's name, as in "[Idle] message", or "[-]" when none is active.
  // The machine's own log stores just this line; the engine log also gets where it came from.
  std::string line = "[";
  line += m_current >= 0 ? std::string_view(m_states[m_current]->name) : std::string_view("-");
  line += "] ";
  line += message;
  std::string where = m_component ? m_component->Where() : "StateMachine \"" + m_name + "\"";
  engine::LogWarning(where + ": " + line);
  m_log.push_back(std::move(line));
  // The 201st line pushes out the oldest.
  if (m_log.size() > kLogLines) m_log.pop_front();
}

}  // namespace fsm
