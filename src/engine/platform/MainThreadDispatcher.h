#pragma once
// Runs work handed over from other threads (the native SDK's callbacks) on the frame loop.
// Post() may be called from any thread; Drain() runs on the main thread once per frame,
// after the backend pumped its events. Work runs in the order it was posted. Work posted
// while a drain is running (by a job itself or by another thread) waits for the next drain,
// so one frame never runs an unbounded chain. A job that throws is logged and the rest run.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
  using Job = std::function<void()>;

  // The dispatcher the frame loop drains.
  static MainThreadDispatcher& Instance();

  void Post(Job job);
  // Answers the number of jobs run.
  std::size_t Drain();
  std::size_t Pending() const;
  // Drops queued work without running it (tests; shutdown).
  void Clear();

private:
  mutable std::mutex m_mutex;
  std::vector<Job> m_queue;
  std::vector<Job> m_running;  // main thread only; reused between drains for its capacity
  bool m_draining = false;     // main thread only
};

}  // namespace engine
