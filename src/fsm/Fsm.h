#pragma once
// Fsm: one state machine's definition and run-time state (the StateMachine component holds
// one; tests and tools may build one by hand).
//
// Order within one Update (deterministic; everything below happens on the main thread):
//   1. OnUpdate of every unfinished action of the current state, in authored order.
//   2. The queue: events and state switches requested meanwhile, oldest first. An event goes
//      to the actions' OnEvent in authored order; the first that consumes it ends it.
//      Otherwise the state's transition for it, else the machine's global transition, is
//      taken: OnExit of every action of the old state, then OnEnter of every action of the
//      new one, all in authored order.
//   3. When the queue is empty and every action of the current state has finished (also a
//      state without actions), "FINISHED" is queued once per entry of the state; back to 2.
// Events and switches that arrive while the machine is busy (from its own actions, or from
// machines they talk to) are queued and handled in step 2; when it is idle they are handled
// at once, in the caller's frame. A machine takes at most kMaxStepsPerCall queued steps per
// call, so that two states bouncing FINISHED back and forth cannot hang the frame; the rest
// waits (with a warning in the log).
//
// Starting: Start() runs OnInit of every action of every state, then enters the start state.
// Events sent before the start are kept and handled right after the start state is entered.
// SetState before the start makes that state the start state.
//
// Enabling: a disabled machine ignores events. With restart-on-enable, disabling leaves the
// current state (OnExit) and enabling enters the start state again; variables keep their
// values. Without it the machine pauses and resumes in the state it was in.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fsm/FsmAction.h"
#include "fsm/FsmVariables.h"

namespace fsm {

class StateMachine;

struct FsmState {
  std::string name;
  std::vector<std::unique_ptr<FsmAction>> actions;
  std::vector<std::pair<std::string, int>> transitions;  // event -> state index

  int Target(std::string_view event) const;
};

class Fsm {
public:
  static constexpr std::string_view kFinished = "FINISHED";
  static constexpr int kMaxStepsPerCall = 100;
  static constexpr std::size_t kLogLines = 200;
  static constexpr std::size_t kMaxEarlyEvents = 64;

  explicit Fsm(std::string name = "FSM");
  ~Fsm();
  Fsm(const Fsm&) = delete;
  Fsm& operator=(const Fsm&) = delete;

  // --- definition ---------------------------------------------------------------------------
  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  FsmState& AddState(std::string name);  // answers the existing state for a known name
  int StateIndex(std::string_view name) const;
  FsmState* FindState(std::string_view name);
  const std::vector<std::unique_ptr<FsmState>>& states() const { return m_states; }
  // Both states must exist; false otherwise. A second transition for one event replaces it.
  bool AddTransition(std::string_view from, std::string event, std::string_view to);
  bool AddGlobalTransition(std::string event, std::string_view to);
  const std::vector<std::pair<std::string, int>>& globalTransitions() const { return m_global; }
  // Events sent to the machine from outside; with the transitions' events and "FINISHED" they
  // make the declared events the content validator checks senders against.
  void DeclareEvent(std::string event) { m_events.push_back(std::move(event)); }
  bool IsDeclaredEvent(std::string_view event) const;
  FsmAction& AddAction(FsmState& state, std::unique_ptr<FsmAction> action, std::string typeName = {});
  FsmVariables& variables() { return m_vars; }
  const FsmVariables& variables() const { return m_vars; }
  bool restartOnEnable() const { return m_restartOnEnable; }
  void setRestartOnEnable(bool on) { m_restartOnEnable = on; }
  const std::string& startState() const { return m_startState; }
  // False (and a warning) for an unknown state. After the start it only changes where a
  // restart on enable begins.
  bool SetStartState(std::string_view state);

  // --- running ------------------------------------------------------------------------------
  void Start();
  void Update();
  void SendEvent(std::string_view event);
  // Switches to the state now (or, while busy, right after the step in progress); before the
  // start it makes the state the start state; while disabled it is entered on enabling.
  // False (and a warning) for an unknown state.
  bool SetState(std::string_view state);
  void OnEnabled();
  void OnDisabled();
  // Leaves the current state for good (its actions' OnExit run, so that they let go of
  // listeners on other objects); the machine stays inert afterwards. Its component calls it
  // when destroyed.
  void Shutdown();

  bool hasInitialised() const { return m_initialised; }
  bool enabled() const { return m_enabled; }
  const FsmState* currentState() const { return m_current >= 0 ? m_states[m_current].get() : nullptr; }
  // "" when no state is active.
  const std::string& currentStateName() const;
  // Updates run so far (NextFrameEvent and friends count frames with it).
  std::uint64_t updateCount() const { return m_updates; }

  // --- log ----------------------------------------------------------------------------------
  void LogWarning(std::string_view message);
  const std::deque<std::string>& log() const { return m_log; }

  // --- host ---------------------------------------------------------------------------------
  StateMachine* component() const { return m_component; }
  void setComponent(StateMachine* component) { m_component = component; }

private:
  struct Pending {
    enum class Kind { Event,
                      Switch,
                      Stop,
                      Restart } kind;
    std::string event;
    int state = -1;
  };
  struct Busy;

  void Drain();
  void Handle(std::string_view event);
  void Enter(int state);
  void ExitCurrent();
  bool AllFinished() const;
  void Queue(Pending p);

  std::string m_name;
  std::vector<std::unique_ptr<FsmState>> m_states;
  std::vector<std::pair<std::string, int>> m_global;
  std::vector<std::string> m_events;
  FsmVariables m_vars;
  std::string m_startState;
  bool m_restartOnEnable = true;

  bool m_initialised = false;
  bool m_enabled = true;
  int m_current = -1;
  int m_resumeState = -1;  // SetState while disabled
  bool m_finishedRaised = false;
  int m_busy = 0;
  std::uint64_t m_updates = 0;
  std::deque<Pending> m_queue;
  std::vector<std::string> m_early;  // events before Start
  std::deque<std::string> m_log;
  StateMachine* m_component = nullptr;
};

}  // namespace fsm
