// ExecuteEvent to 1, 10 and 100 listeners beside a plain vector of std::function and
// Boost.Signals2, and a frame with churn (add one, dispatch, remove one, purge).
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/AllocCounter.h"
#include "frame/ZREventManager.h"

namespace {

using Zarn::ZREventArgs;
using Zarn::ZREventManager;

// Every listener of every contestant does the same work.
long g_sink = 0;
void Listen(std::string_view, const ZREventArgs& args) { g_sink += 1 + static_cast<long>(args.size()); }

// Tags beside the measured one, so that the lookup is not into a one-element map.
void AddOtherTags(ZREventManager& bus, std::vector<int>& owners, int count) {
  owners.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    bus.AddEvent("Other_" + std::to_string(i), &Listen, &owners[static_cast<std::size_t>(i)]);
  }
}

void BM_Bus_Execute(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZREventManager bus;
  std::vector<int> targets(static_cast<std::size_t>(n)), others;
  for (int& t : targets) bus.AddEvent("QNUI_GameUI_UpdateStageBtn", &Listen, &t);
  AddOtherTags(bus, others, 40);
  const ZREventArgs empty;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) bus.ExecuteEvent("QNUI_GameUI_UpdateStageBtn", empty);
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_Execute)->Arg(1)->Arg(10)->Arg(100);

// A literal tag and a payload of two values built at the call, as game code writes it.
void BM_Bus_ExecuteSmallPayload(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZREventManager bus;
  std::vector<int> targets(static_cast<std::size_t>(n)), others;
  for (int& t : targets) bus.AddEvent("DeleteItem", &Listen, &t);
  AddOtherTags(bus, others, 40);
  int id = 0;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) bus.ExecuteEvent("DeleteItem", {++id, true});
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_ExecuteSmallPayload)->Arg(1)->Arg(10)->Arg(100);

void BM_Plain_VectorOfFunction(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::function<void(std::string_view, const ZREventArgs&)>> listeners;
  for (int i = 0; i < n; ++i) listeners.emplace_back(&Listen);
  const ZREventArgs empty;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    for (std::size_t i = listeners.size(); i-- > 0;) listeners[i]("QNUI_GameUI_UpdateStageBtn", empty);
  }
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Plain_VectorOfFunction)->Arg(1)->Arg(10)->Arg(100);

void BM_Signals2(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  boost::signals2::signal<void(std::string_view, const ZREventArgs&)> signal;
  for (int i = 0; i < n; ++i) signal.connect(&Listen);
  const ZREventArgs empty;
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) signal("QNUI_GameUI_UpdateStageBtn", empty);
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Signals2)->Arg(1)->Arg(10)->Arg(100);

// One frame with churn at 100 listeners: a newcomer registers, the tag is sent, the newcomer
// is removed and the late-frame purge runs. The second argument is the number of other tags
// on the bus; the purge's cost must not follow it.
void BM_Bus_ChurnFrame(benchmark::State& state) {
  ZREventManager bus;
  std::vector<int> targets(100), others;
  for (int& t : targets) bus.AddEvent("ChangeStage", &Listen, &t);
  AddOtherTags(bus, others, static_cast<int>(state.range(0)));
  int newcomer = 0;
  const ZREventArgs args{1};
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    bus.AddEvent("ChangeStage", &Listen, &newcomer);
    bus.ExecuteEvent("ChangeStage", args);
    bus.RemoveEvent("ChangeStage", &newcomer);
    bus.Update();
  }
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Bus_ChurnFrame)->ArgName("otherTags")->Arg(10)->Arg(1000)->Arg(100000);

// k of 100 listeners removed, purged and registered again, with 10 or 100,000 other tags:
// the cost follows k and not the number of tags.
void BM_Bus_RemovePurgeReadd(benchmark::State& state) {
  const int removals = static_cast<int>(state.range(0));
  ZREventManager bus;
  std::vector<int> targets(100), others;
  for (int& t : targets) bus.AddEvent("ChangeStage", &Listen, &t);
  AddOtherTags(bus, others, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    for (int i = 0; i < removals; ++i) bus.RemoveEvent("ChangeStage", &targets[static_cast<std::size_t>(i)]);
    bus.Update();
    for (int i = 0; i < removals; ++i) bus.AddEvent("ChangeStage", &Listen, &targets[static_cast<std::size_t>(i)]);
  }
}
BENCHMARK(BM_Bus_RemovePurgeReadd)->ArgNames({"removals", "otherTags"})->Args({1, 10})->Args({1, 100000})->Args({50, 10})->Args({50, 100000});

}  // namespace
