#pragma once
// A list of callbacks that may change while it is being walked: a callback may add or remove
// callbacks (itself included), clear the list, or walk the same list again.
//
// The orders it promises:
// - A walk calls the callbacks by ascending order key, and those with the same key in the
//   order they were added.
// - A callback removed during a walk is not called later in that walk, even if its turn has
//   not come yet.
// - A callback added during a walk is not called by that walk; it takes its place by order
//   key for the walks that follow. A walk started from inside a callback (a nested walk) sees
//   the callbacks added before it started.
// - Removed entries leave the list when the outermost walk ends, also when a callback throws
//   (the exception goes to the caller; the list stays usable).
//
// Each registration answers an id drawn from one process-wide counter that never repeats, so a
// stale id removes nothing: not a later registration in the same list, nor one in another list.
// Id 0 is never given out and means "not registered" (adding an empty function answers 0).
//
// Not thread-safe: a list is used from the thread that owns it (the frame loop's thread).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using CallbackId = std::uint64_t;

namespace detail {
inline CallbackId NextCallbackId() {
  static std::atomic<CallbackId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args> class CallbackList {
public:
  using Fn = std::function<void(Args...)>;

  CallbackList() = default;
  // A copy holds the live callbacks of the original and is not being walked.
  CallbackList(const CallbackList& other) : m_entries(other.LiveEntries()) {}
  CallbackList& operator=(const CallbackList& other) {
    if (this != &other) Assign(other.LiveEntries());
    return *this;
  }

  CallbackId Add(Fn fn, int order = 0) {
    if (!fn) return 0;
    Entry entry{detail::NextCallbackId(), order, std::move(fn)};
    const CallbackId id = entry.id;
    if (m_walking > 0) {
      // Appended beyond the walks' ends; put in its place once the outermost walk is over.
      m_unsorted = m_unsorted || (!m_entries.empty() && order < m_entries.back().order);
      m_entries.push_back(std::move(entry));
      return id;
    }
    auto at = std::upper_bound(m_entries.begin(), m_entries.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    m_entries.insert(at, std::move(entry));
    return id;
  }

  // True when the id named a live callback of this list.
  bool Remove(CallbackId id) {
    if (id == 0) return false;
    for (Entry& e : m_entries) {
      if (e.id != id || e.removed) continue;
      e.removed = true;
      Settle();
      return true;
    }
    return false;
  }

  void Clear() {
    for (Entry& e : m_entries) e.removed = true;
    Settle();
  }

  bool Contains(CallbackId id) const {
    return id != 0 && std::any_of(m_entries.begin(), m_entries.end(),
                                  [&](const Entry& e) { return e.id == id && !e.removed; });
  }
  std::size_t size() const {
    return std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; }));
  }
  bool empty() const { return size() == 0; }
  bool walking() const { return m_walking > 0; }

  void Invoke(Args... args) {
    ForEach([&](const Fn& fn) { fn(args...); });
  }

  // Walks the list and hands each callback to `call`, which invokes it (for callers that wrap
  // each call, for example to catch and report what one callback throws).
  template <class Call> void ForEach(Call&& call) {
    WalkGuard guard(*this);
    const std::size_t n = m_entries.size();  // entries are only appended or marked while walking
    for (std::size_t i = 0; i < n; ++i) {
      if (m_entries[i].removed) continue;
      const Fn fn = m_entries[i].fn;  // a copy: the vector may grow and move while fn runs
      call(fn);
    }
  }

private:
  struct Entry {
    CallbackId id = 0;
    int order = 0;
    Fn fn;
    bool removed = false;
  };

  struct WalkGuard {
    explicit WalkGuard(CallbackList& l) : list(l) { ++list.m_walking; }
    ~WalkGuard() {
      --list.m_walking;
      list.Settle();
    }
    CallbackList& list;
  };

  std::vector<Entry> LiveEntries() const {
    std::vector<Entry> out;
    for (const Entry& e : m_entries)
      if (!e.removed) out.push_back(e);
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return out;
  }

  void Assign(std::vector<Entry> entries) {
    if (m_walking > 0) {
      // Replacing the list under a running walk: the old callbacks stop, the new ones wait.
      for (Entry& e : m_entries) e.removed = true;
      for (Entry& e : entries) m_entries.push_back(std::move(e));
      m_unsorted = true;
      return;
    }
    m_entries = std::move(entries);
  }

  void Settle() {
    if (m_walking > 0) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
    if (m_unsorted) {
      std::stable_sort(m_entries.begin(), m_entries.end(),
                       [](const Entry& a, const Entry& b) { return a.order < b.order; });
      m_unsorted = false;
    }
  }

  std::vector<Entry> m_entries;
  int m_walking = 0;
  bool m_unsorted = false;
};

}  // namespace engine
