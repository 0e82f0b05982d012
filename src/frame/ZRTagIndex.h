#pragma once
// A map from tag text to value for the event bus (its lists by text) and the tag table
// (ZREventTag.cpp): insert-only, open addressing, one probe in the common case.
//
// Tags are never dropped, so the table needs no deletion and stays at most half full. Values
// live in nodes of their own and never move, so references to them survive later inserts.
// Every dispatch by text looks its tag up once; hashing with XXH3 and masking a power-of-two
// table costs a fraction of a node-based map's modulo and bucket walk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace Zarn {

template <typename V>
class ZRTagIndex {
public:
  V* Find(std::string_view tag) const {
    if (m_slots.empty()) return nullptr;
    const std::uint64_t hash = Hash(tag);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = m_slots[i];
      if (!slot.node) return nullptr;
      if (slot.hash == hash && slot.node->tag == tag) return &slot.node->value;
    }
  }

  V& FindOrAdd(std::string_view tag) {
    if (V* found = Find(tag)) return *found;
    if ((m_nodes.size() + 1) * 2 > m_slots.size()) Grow();
    m_nodes.push_back(std::make_unique<Node>(Node{std::string(tag), V{}}));
    Place(Hash(tag), m_nodes.back().get());
    return m_nodes.back()->value;
  }

  std::size_t size() const { return m_nodes.size(); }

private:
  struct Node {
    std::string tag;
    V value;
  };
  struct Slot {
    std::uint64_t hash = 0;
    Node* node = nullptr;
  };

  static std::uint64_t Hash(std::string_view tag) { return XXH3_64bits(tag.data(), tag.size()); }

  void Place(std::uint64_t hash, Node* node) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].node) i = (i + 1) & mask;
    m_slots[i] = Slot{hash, node};
  }

  void Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 32 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.node) Place(slot.hash, slot.node);
    }
  }

  std::vector<std::unique_ptr<Node>> m_nodes;
  std::vector<Slot> m_slots;  // size 0 or a power of two
};

}  // namespace Zarn
