// Several producer threads post to the dispatcher while the main thread drains it, as the
// native SDK's callback threads do. ThreadSanitizer reports any unsynchronised access; the
// assertions check that nothing is lost, duplicated or reordered per producer.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/MainThreadDispatcher.h"

namespace engine::test {
namespace {

TEST(MainThreadDispatcherThreads, ProducersPostWhileTheMainThreadDrains) {
  constexpr int kProducers = 6;
  constexpr int kPerProducer = 5000;
  MainThreadDispatcher dispatcher;

  // Written only by jobs, so only on this (the main) thread.
  std::vector<std::vector<int>> seen(kProducers);
  int followUps = 0;
  std::atomic<int> started{0};
  std::atomic<bool> go{false};

  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      started.fetch_add(1);
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerProducer; ++i) {
        dispatcher.Post([&, p, i] {
          seen[std::size_t(p)].push_back(i);
          // A job may post more work; it runs at a later drain.
          if (i % 1000 == 0) dispatcher.Post([&] { ++followUps; });
        });
        if (i % 500 == 0) (void)dispatcher.Pending();
      }
    });
  }
  while (started.load() < kProducers) std::this_thread::yield();
  go.store(true);

  std::size_t total = 0;
  const std::size_t expected = std::size_t(kProducers) * (kPerProducer + kPerProducer / 1000);
  int drains = 0;
  while (total < expected) {
    total += dispatcher.Drain();
    ++drains;
    if (total < expected) std::this_thread::yield();
  }
  for (auto& t : producers) t.join();
  EXPECT_EQ(dispatcher.Drain(), 0u);

  EXPECT_EQ(followUps, kProducers * (kPerProducer / 1000));
  for (int p = 0; p < kProducers; ++p) {
    const auto& s = seen[std::size_t(p)];
    ASSERT_EQ(s.size(), std::size_t(kPerProducer)) << "producer " << p;
    for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(s[std::size_t(i)], i) << "producer " << p;
  }
  EXPECT_GT(drains, 1);
}

TEST(MainThreadDispatcherThreads, ClearRacesWithPostsSafely) {
  MainThreadDispatcher dispatcher;
  std::atomic<bool> stop{false};
  std::thread producer([&] {
    while (!stop.load()) dispatcher.Post([] {});
  });
  for (int i = 0; i < 200; ++i) {
    dispatcher.Clear();
    dispatcher.Drain();
  }
  stop.store(true);
  producer.join();
  dispatcher.Clear();
  EXPECT_EQ(dispatcher.Pending(), 0u);
}

}  // namespace
}  // namespace engine::test
