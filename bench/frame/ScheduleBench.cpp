// One scheduler pass over 10, 100 and 1,000 live entries beside a plain vector of
// std::function<void(float)> sorted by priority and walked from its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "common/AllocCounter.h"
#include "frame/ZRSchedule.h"

namespace {

using Zarn::ZRLoopHandler;
using Zarn::ZRSchedule;

struct Sink {
  float sum = 0;
  void Tick(float dlt) { sum += dlt; }
};

// The fixed seed gives the same list for the same n, so the scheduler and the plain vector work on
// identical priorities. Values run from 0 to 2000 inclusive and may repeat.
std::vector<int> Priorities(int n) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, 2000);
  std::vector<int> p(static_cast<std::size_t>(n));
  for (int& v : p) v = pick(random);
  return p;
}

// Bound picks how the handler is made: with the member as a template argument, or from a member
// pointer passed as a value.
template <bool Bound>
void SchedulePass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZRSchedule schedule;
  // Sized once up front, since the entries keep pointers into it and growth would move the
  // elements.
  std::vector<Sink> sinks(static_cast<std::size_t>(n));
  const std::vector<int> priorities = Priorities(n);
  for (std::size_t i = 0; i < sinks.size(); ++i) {
    Sink* s = &sinks[i];
    ZRLoopHandler h = Bound ? ZRLoopHandler::Bind<&Sink::Tick>(s) : ZRLoopHandler(s, &Sink::Tick);
    schedule.AddScheduleEntry(h, s, priorities[i], false);
  }
  schedule.Update(0.016f);  // the sort after the adds
  // Read after the adds and the first pass, so their allocations stay out of the reported count.
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) schedule.Update(0.016f);
  bench::ReportAllocations(state, start);
  benchmark::DoNotOptimize(sinks.data());
}

void BM_Schedule_Pass(benchmark::State& state) { SchedulePass<true>(state); }
BENCHMARK(BM_Schedule_Pass)->Arg(10)->Arg(100)->Arg(1000);

// Handlers made from a run-time member pointer: one more indirect call each.
void BM_Schedule_PassMemberPointer(benchmark::State& state) { SchedulePass<false>(state); }
BENCHMARK(BM_Schedule_PassMemberPointer)->Arg(10)->Arg(100)->Arg(1000);

// Timers of interval 0 fire every pass: the timer bookkeeping on top of the call.
void BM_Schedule_PassTimers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZRSchedule schedule;
  std::vector<Sink> sinks(static_cast<std::size_t>(n));
  for (Sink& s : sinks) schedule.AddScheduleTimer(ZRLoopHandler::Bind<&Sink::Tick>(&s), &s, 0.f, false);
  schedule.Update(0.016f);
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) schedule.Update(0.016f);
  bench::ReportAllocations(state, start);
}
BENCHMARK(BM_Schedule_PassTimers)->Arg(10)->Arg(100)->Arg(1000);

void BM_Plain_SortedVectorOfFunction(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Sink> sinks(static_cast<std::size_t>(n));
  const std::vector<int> priorities = Priorities(n);
  std::vector<std::pair<int, std::function<void(float)>>> entries;
  for (std::size_t i = 0; i < sinks.size(); ++i) {
    Sink* s = &sinks[i];
    entries.emplace_back(priorities[i], [s](float dlt) { s->Tick(dlt); });
  }
  // Highest value first, so the walk from the end calls the lowest first: 5, 900, 40 sorts to 900,
  // 40, 5 and runs as 5, 40, 900. Equal priorities may land in either order.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::function<void(float)>> calls;
  // Moved out of the pairs so that the timed walk steps over callables only, without the
  // priorities between them.
  for (auto& e : entries) calls.push_back(std::move(e.second));
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    // The test comes before the decrement, so for 10 calls the unsigned index runs from 9 down to
    // 0, and an empty list runs nothing.
    for (std::size_t i = calls.size(); i-- > 0;) calls[i](0.016f);
  }
  bench::ReportAllocations(state, start);
  benchmark::DoNotOptimize(sinks.data());
}
BENCHMARK(BM_Plain_SortedVectorOfFunction)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
