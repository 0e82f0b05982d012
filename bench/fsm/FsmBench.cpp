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

struct Quiet {
  Quiet() { engine::SetLogSink([](engine::LogLevel, std::string_view) {}); }
  ~Quiet() { engine::SetLogSink({}); }
};

void BM_EngineFrame_IdleStateMachines(benchmark::State& state) {
  Quiet quiet;
  engine::Engine::Reset();
  fsm::RegisterFsmActions(fsm::FsmActionRegistry::Instance());
  const nlohmann::json entry = nlohmann::json::parse(kIdleMachine);
  for (int i = 0; i < kCount; ++i) {
    auto* m = engine::GameObject::Create("Prop")->AddComponent<fsm::StateMachine>();
    m->Load(entry, fsm::FsmReadContext{"bench", "", {}});
  }
  engine::Engine::RunUpdatePasses();  // Start: every machine settles in Idle
  for (auto _ : state) engine::Engine::RunUpdatePasses();
  state.SetItemsProcessed(state.iterations() * kCount);
  engine::Engine::Reset();
}
BENCHMARK(BM_EngineFrame_IdleStateMachines);

void BM_EngineFrame_EmptyUpdateComponents(benchmark::State& state) {
  Quiet quiet;
  engine::Engine::Reset();
  for (int i = 0; i < kCount; ++i) engine::GameObject::Create("Prop")->AddComponent<EmptyUpdate>();
  engine::Engine::RunUpdatePasses();
  for (auto _ : state) engine::Engine::RunUpdatePasses();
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
