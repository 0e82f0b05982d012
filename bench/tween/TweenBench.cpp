// One frame of 1,000 running tweens. The peer is what a user writes without a tween package:
// a loop over 1,000 records (start, end, elapsed) that eases and lerps vec3 positions with the
// same curve and the same ping-pong looping. Ours is measured twice: tweening the local
// position of 1,000 Transforms (handle lookup per tween), and tweening 1,000 plain vec3s
// through a getter and a setter, which is the peer's data. "allocs" counts heap allocations
// per frame, which should be 0 in this steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <glm/glm.hpp>

#include "common/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;
constexpr tween::Ease kEase = tween::Ease::OutQuad;

void ReportAllocations(benchmark::State& state, std::uint64_t start) {
  bench::ReportAllocations(state, start);
  state.SetItemsProcessed(state.iterations() * kTweens);
}

glm::vec3 EndOf(int i) { return {float(i % 37), float(i % 11), 0.f}; }
// Spread the tweens over their loop so that they do not all turn in the same frame.
float DurationOf(int i) { return 0.5f + float(i % 7) * 0.25f; }

void BM_TweenTransforms(benchmark::State& state) {
  std::vector<std::unique_ptr<engine::GameObject>> objects;
  for (int i = 0; i < kTweens; ++i) {
    objects.push_back(std::make_unique<engine::GameObject>("o"));
    tween::MoveLocal(objects.back()->transform(), EndOf(i), DurationOf(i))
        .SetEase(kEase)
        .SetLoops(-1, tween::LoopType::Yoyo);
  }
  tween::TweenManager::Advance(kFrame, kFrame);
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) tween::TweenManager::Advance(kFrame, kFrame);
  ReportAllocations(state, start);
  benchmark::DoNotOptimize(objects.front()->transform()->localPosition());
  tween::TweenManager::Reset();
}
BENCHMARK(BM_TweenTransforms);

void BM_TweenPlainPositions(benchmark::State& state) {
  std::vector<glm::vec3> positions(kTweens, glm::vec3(0.f));
  for (int i = 0; i < kTweens; ++i) {
    glm::vec3* p = &positions[i];
    tween::To([p] { return *p; }, [p](glm::vec3 v) { *p = v; }, EndOf(i), DurationOf(i))
        .SetEase(kEase)
        .SetLoops(-1, tween::LoopType::Yoyo);
  }
  tween::TweenManager::Advance(kFrame, kFrame);
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) tween::TweenManager::Advance(kFrame, kFrame);
  ReportAllocations(state, start);
  benchmark::DoNotOptimize(positions.data());
  tween::TweenManager::Reset();
}
BENCHMARK(BM_TweenPlainPositions);

// The peer: the same motion written by hand.
void BM_PlainEaseLoop(benchmark::State& state) {
  struct Motion {
    glm::vec3 start, end;
    float duration;
    double elapsed;
  };
  std::vector<Motion> motions;
  std::vector<glm::vec3> positions(kTweens, glm::vec3(0.f));
  for (int i = 0; i < kTweens; ++i) motions.push_back({glm::vec3(0.f), EndOf(i), DurationOf(i), 0.0});
  const tween::EaseFunction ease = tween::EaseFunctionOf(kEase);
  const std::uint64_t start = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      Motion& m = motions[i];
      m.elapsed += kFrame;
      const double loops = std::floor(m.elapsed / m.duration);
      double t = (m.elapsed - loops * m.duration) / m.duration;
      if (static_cast<long long>(loops) & 1) t = 1.0 - t;
      positions[i] = glm::mix(m.start, m.end, ease(float(t)));
    }
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, start);
  benchmark::DoNotOptimize(positions.data());
}
BENCHMARK(BM_PlainEaseLoop);

}  // namespace
