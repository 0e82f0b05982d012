#pragma once
// Counts heap allocations of the whole program: AllocCounter.cpp replaces the global operator
// new. A benchmark program links qn_bench_alloc (bench/CMakeLists.txt) to use it.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Sets the "allocs" counter of the state to the allocations per iteration since `start`.
inline void ReportAllocations(benchmark::State& state, std::uint64_t start) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - start),
                                                benchmark::Counter::kAvgIterations);
}

}  // namespace bench
