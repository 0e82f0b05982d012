// What an idle state machine costs per frame, beside the peer a level author would use
// instead: a plain component whose Update does nothing. Both run through the engine's real
// update passes, 100 objects per frame; the third case is the machines' own Update alone.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Time.h"
#include "fsm/Fsm.h"
#include "fsm/FsmActionRegistry.h"
#include "fsm/FsmReader.h"
#include "fsm/StateMachine.h"

namespace {

constexpr int kCount = 100;

// A typical waiting state: its actions ran when it was entered and it listens for an event.
const char* kIdleMachine = R"({"variables": {"taps": 0, "open": false}, "states": [
    {"name": "Idle", "actions": [{"type": "SetIntValue", "variable": {"var": "taps"}, "value": 0},
                                 {"type": "SetBoolValue", "variable": {"var": "open"}, "value": false}],
     "transitions": {"TAP": "Count"}},
    {"name": "Count", "transitions": {"DONE": "Idle"}}]})";

class EmptyUpdate : public engine::Component {
public:
  void Update() override {}
};

// One engine frame without the platform: time moves on (components start in the frame after
// they were added, and only then update), then the update passes run.
void Frame() {
  static double now = 0;
  engine::Time::Advance(now += 1.0 / 60.0);
  engine::Engine::RunUpdatePasses();
}

struct Quiet {
  Quiet() {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  }
  ~Quiet() { engine::SetLogSink({}); }
};

void BM_EngineFrame_IdleStateMachines(benchmark::State& state) {
  Quiet quiet;
  engine::Engine::Reset();
  fsm::RegisterFsmActions(fsm::FsmActionRegistry::Instance());
  const nlohmann::json entry = nlohmann::json::parse(kIdleMachine);
  std::vector<fsm::StateMachine*> machines;
  for (int i = 0; i < kCount; ++i) {
    machines.push_back(engine::GameObject::Create("Prop")->AddComponent<fsm::StateMachine>());
    machines.back()->Load(entry, fsm::FsmReadContext{"bench", "", {}});
  }
  Frame();
  Frame();  // started: every machine settles in Idle
  const std::uint64_t before = machines.front()->fsm().updateCount();
  for (auto _ : state) Frame();
  // Proof that the frames really ran the machines.
  state.counters["updates_per_frame"] =
      double(machines.front()->fsm().updateCount() - before) / double(state.iterations());
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::Engine::Reset();
}
BENCHMARK(BM_EngineFrame_IdleStateMachines);

void BM_EngineFrame_EmptyUpdateComponents(benchmark::State& state) {
  Quiet quiet;
  engine::Engine::Reset();
  for (int i = 0; i < kCount; ++i) engine::GameObject::Create("Prop")->AddComponent<EmptyUpdate>();
  Frame();
  Frame();
  for (auto _ : state) Frame();
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::Engine::Reset();
}
BENCHMARK(BM_EngineFrame_EmptyUpdateComponents);

void BM_FsmUpdateOnly_IdleMachines(benchmark::State& state) {
  fsm::RegisterFsmActions(fsm::FsmActionRegistry::Instance());
  const nlohmann::json entry = nlohmann::json::parse(kIdleMachine);
  std::vector<std::unique_ptr<fsm::Fsm>> machines;
  for (int i = 0; i < kCount; ++i) {
    machines.push_back(std::make_unique<fsm::Fsm>());
    fsm::ReadFsm(entry, *machines.back(), fsm::FsmReadContext{"bench", "", {}});
    machines.back()->Start();
  }
  for (auto _ : state)
    for (auto& m : machines) m->Update();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FsmUpdateOnly_IdleMachines);

}  // namespace
