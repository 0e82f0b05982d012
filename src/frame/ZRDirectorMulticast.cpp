/*
 * Keeps the subscribers in a list that is never changed once published: an edit swaps in a
 * modified copy, while readers keep the one they loaded.
 */
#include "frame/ZRDirectorMulticast.h"

#include <algorithm>

namespace Zarn {

ZRDirectorMulticast::ZRDirectorMulticast() : m_list(std::make_shared<const List>()) {}
ZRDirectorMulticast::~ZRDirectorMulticast() = default;

template <class Edit>
void ZRDirectorMulticast::Update(Edit&& edit) {
  std::shared_ptr<const List> current = m_list.load();
  std::shared_ptr<const List> next;
  do {
    auto copy = std::make_shared<List>(*current);
    edit(*copy);
    next = std::move(copy);
  } while (!m_list.compare_exchange_weak(current, next));
}

std::uint64_t ZRDirectorMulticast::Add(Handler handler) {
  const std::uint64_t id = m_nextId.fetch_add(1);
  // The handler is copied, not moved, because a retry needs it again.
  Update([&](List& list) { list.push_back(Entry{id, handler}); });
  return id;
}

void ZRDirectorMulticast::Remove(std::uint64_t id) {
  Update([id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
}

void ZRDirectorMulticast::Clear() { m_list.store(std::make_shared<const List>()); }

bool ZRDirectorMulticast::HasSubscribers() const { return !m_list.load()->empty(); }

std::size_t ZRDirectorMulticast::Count() const { return m_list.load()->size(); }

void ZRDirectorMulticast::Invoke() const {
  // Holding the pointer keeps this list alive if a subscriber replaces it; one removed meanwhile
  // is still called this time.
  const std::shared_ptr<const List> list = m_list.load();
  for (const Entry& entry : *list)
    if (entry.fn) entry.fn();
}

}  // namespace Zarn
