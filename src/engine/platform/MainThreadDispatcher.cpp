#include "engine/platform/MainThreadDispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  static MainThreadDispatcher dispatcher;
  static const bool reset = RegisterReset(
      "engine::MainThreadDispatcher", ResetStage::Engine,
      [] { MainThreadDispatcher::Instance().Clear(); }, 14);
  (void)reset;
  return dispatcher;
}

void MainThreadDispatcher::Post(Job job) {
  if (!job) return;
  std::lock_guard lock(m_mutex);
  m_queue.push_back(std::move(job));
}

std::size_t MainThreadDispatcher::Drain() {
  if (m_draining) {
    LogError("MainThreadDispatcher.Drain: called from inside a drained job; ignored");
    return 0;
  }
  {
    // Take the whole queue at once; anything posted from here on lands in the fresh queue
    // and runs at the next drain.
    std::lock_guard lock(m_mutex);
    m_running.swap(m_queue);
  }
  m_draining = true;
  std::size_t ran = 0;
  for (auto& job : m_running) {
    try {
      job();
    } catch (const std::exception& e) {
      LogError(std::string("MainThreadDispatcher: a job threw: ") + e.what());
    } catch (...) {
      LogError("MainThreadDispatcher: a job threw a non-standard exception");
    }
    ++ran;
  }
  m_running.clear();
  m_draining = false;
  return ran;
}

std::size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(m_mutex);
  return m_queue.size();
}

void MainThreadDispatcher::Clear() {
  std::vector<Job> dropped;
  {
    std::lock_guard lock(m_mutex);
    dropped.swap(m_queue);
  }
  // Destroy the jobs outside the lock: their captures may post again from a destructor.
}

}  // namespace engine
