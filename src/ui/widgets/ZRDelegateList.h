#pragma once
// A list of callbacks of one signature, called in the order they were added. Adding answers
// an id that removes the callback again; removing during a call is safe (the removed entry is
// skipped at once), and callbacks added during a call run from the next one.
#include <cstdint>
#include <functional>
#include <vector>

namespace Zarn {

template <class... Args> class ZRDelegateList {
public:
  using Fn = std::function<void(Args...)>;

  std::uint64_t Add(Fn fn) {
    if (!fn) return 0;
    m_entries.push_back({m_nextId, std::move(fn), false});
    return m_nextId++;
  }
  void Remove(std::uint64_t id) {
    for (auto& e : m_entries)
      if (e.id == id) e.removed = true;
    Compact();
  }
  void Clear() {
    for (auto& e : m_entries) e.removed = true;
    Compact();
  }
  bool empty() const {
    for (const auto& e : m_entries)
      if (!e.removed) return false;
    return true;
  }

  void Invoke(Args... args) {
    ++m_invoking;
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (m_entries[i].removed) continue;
      Fn fn = m_entries[i].fn;  // the list may grow while it runs
      fn(args...);
    }
    --m_invoking;
    Compact();
  }

private:
  struct Entry {
    std::uint64_t id;
    Fn fn;
    bool removed;
  };
  void Compact() {
    if (m_invoking) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
  }
  std::vector<Entry> m_entries;
  std::uint64_t m_nextId = 1;
  int m_invoking = 0;
};

}  // namespace Zarn
