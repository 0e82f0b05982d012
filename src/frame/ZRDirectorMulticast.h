#pragma once
// A list of no-argument subscribers that survives scene changes (the director's scene-ready
// and back-key notifications).
//
// Adding and removing replace the whole list by an atomic compare-and-swap, so subscriptions
// may change from any thread; Invoke runs on the main thread over the list as it was when the
// call began, so a subscriber may add or remove others (or itself) while it runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Zarn {

class ZRDirectorMulticast {
public:
  using Handler = std::function<void()>;

  ZRDirectorMulticast();
  ~ZRDirectorMulticast();
  ZRDirectorMulticast(const ZRDirectorMulticast&) = delete;
  ZRDirectorMulticast& operator=(const ZRDirectorMulticast&) = delete;

  // Answers the id that Remove takes; ids are never reused.
  std::uint64_t Add(Handler handler);
  void Remove(std::uint64_t id);
  void Clear();

  bool HasSubscribers() const;
  std::size_t Count() const;
  // Calls every subscriber in the order they were added.
  void Invoke() const;

private:
  struct Entry {
    std::uint64_t id;
    Handler fn;
  };
  using List = std::vector<Entry>;

  template <class Edit>
  void Update(Edit&& edit);

  std::atomic<std::shared_ptr<const List>> m_list;
  std::atomic<std::uint64_t> m_nextId{1};
};

}  // namespace Zarn
