// Posting work to the frame loop and draining it: our dispatcher (swap the whole queue under
// the lock, run outside it) beside the two peers one would pick instead: a mutex-guarded
// deque popped one job per lock, and a lock-free queue of heap-allocated jobs.
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/lockfree/queue.hpp>

#include "engine/platform/MainThreadDispatcher.h"

namespace {

using Job = std::function<void()>;

struct OurDispatcher {
  engine::MainThreadDispatcher d;
  void Post(Job j) { d.Post(std::move(j)); }
  std::size_t Drain() { return d.Drain(); }
};

// The hand-written queue: lock, pop one, unlock, run.
struct MutexDeque {
  std::mutex m;
  std::deque<Job> q;
  void Post(Job j) {
    std::lock_guard lock(m);
    q.push_back(std::move(j));
  }
  std::size_t Drain() {
    std::size_t n = 0;
    for (;;) {
      Job j;
      {
        std::lock_guard lock(m);
        if (q.empty()) return n;
        j = std::move(q.front());
        q.pop_front();
      }
      j();
      ++n;
    }
  }
};

// A lock-free MPSC queue; it only holds trivially copyable values, so jobs go on the heap.
struct LockFree {
  boost::lockfree::queue<Job*> q{1024};
  void Post(Job j) {
    auto* p = new Job(std::move(j));
    while (!q.push(p)) {
    }
  }
  std::size_t Drain() {
    std::size_t n = 0;
    Job* p = nullptr;
    while (q.pop(p)) {
      (*p)();
      delete p;
      ++n;
    }
    return n;
  }
};

// One thread posts a frame's worth of callbacks, then the frame drains them.
template <class Q>
void BM_PostThenDrain(benchmark::State& state) {
  Q q;
  const int jobs = int(state.range(0));
  int sink = 0;
  for (auto _ : state) {
    for (int i = 0; i < jobs; ++i) q.Post([&sink, i] { sink += i; });
    benchmark::DoNotOptimize(q.Drain());
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * jobs);
}

// Four producer threads post while the main thread keeps draining.
template <class Q>
void BM_ContendedProducers(benchmark::State& state) {
  constexpr int kProducers = 4;
  const int perProducer = int(state.range(0));
  Q q;
  int sink = 0;
  for (auto _ : state) {
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
      producers.emplace_back([&q, &sink, perProducer] {
        for (int i = 0; i < perProducer; ++i) q.Post([&sink] { ++sink; });
      });
    }
    std::size_t done = 0;
    const std::size_t total = std::size_t(kProducers) * std::size_t(perProducer);
    while (done < total) done += q.Drain();
    for (auto& t : producers) t.join();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kProducers * perProducer);
}

BENCHMARK_TEMPLATE(BM_PostThenDrain, OurDispatcher)->Arg(16)->Arg(1000);
BENCHMARK_TEMPLATE(BM_PostThenDrain, MutexDeque)->Arg(16)->Arg(1000);
BENCHMARK_TEMPLATE(BM_PostThenDrain, LockFree)->Arg(16)->Arg(1000);
BENCHMARK_TEMPLATE(BM_ContendedProducers, OurDispatcher)->Arg(10000)->UseRealTime();
BENCHMARK_TEMPLATE(BM_ContendedProducers, MutexDeque)->Arg(10000)->UseRealTime();
BENCHMARK_TEMPLATE(BM_ContendedProducers, LockFree)->Arg(10000)->UseRealTime();

}  // namespace
