#pragma once
// One registration on the event bus, and the list of one tag's registrations.
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "frame/ZREventTag.h"
#include "frame/ZRTarget.h"
#include "frame/ZRValue.h"

namespace Zarn {

// Called with the registration's tag and the sender's payload.
using ZREventHandler = std::function<void(std::string_view tag, const ZREventArgs& args)>;

// One registration of a target for a tag. Entries live by value in their tag's list, so a
// dispatch reads each entry's mark and handler in place.
class ZREventEntry {
public:
  ZREventTag tag;
  ZRTarget target;
  ZREventHandler func;
  bool isDirty = false;

  void Init(ZREventTag tag, ZRTarget target, ZREventHandler handler);
  void Destory();
  void Execute(const ZREventArgs& args) const { func(tag.str(), args); }
  // The same call with the dispatched tag's text, which equals `tag` and is already at hand.
  void Execute(std::string_view sentTag, const ZREventArgs& args) const { func(sentTag, args); }

private:
  friend class ZREventManager;
  // Where the entry is known, so the purge swap-removes it without searching. The target list
  // is null once the target was destroyed (the entry is then invisible to lookups by target);
  // the remove index is meaningful while the entry is marked.
  std::uint32_t m_tagIndex = 0;
  std::uint32_t m_targetIndex = 0;
  std::uint32_t m_removeIndex = 0;
  std::vector<ZREventEntry*>* m_targetList = nullptr;
};

// The entries of one tag in list order, at addresses that do not change while a dispatch may
// be walking them. They sit in blocks of doubling size (4, 8, 16, ...): appending, also from a
// handler in the middle of a walk, never moves an entry, and a walk reads the blocks in place.
// Only the purge moves entries (swap-removal), and it never runs during a dispatch. The block
// table is part of the list, so a dispatch goes from the list to its entries in one step.
class ZREventList {
public:
  ZREventList() = default;
  ZREventList(ZREventList&&) = default;
  ZREventList& operator=(ZREventList&&) = default;

  ZREventTag tag() const { return m_tag; }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  ZREventEntry& operator[](std::size_t i) {
    const std::size_t block = BlockOf(i);
    return m_blocks[block][i - BlockStart(block)];
  }
  ZREventEntry& back() { return (*this)[m_size - 1]; }

  // A default entry appended at the end.
  ZREventEntry& push_back() {
    const std::size_t block = BlockOf(m_size);
    if (block >= kMaxBlocks) throw std::length_error("ZREventList: too many entries for one tag");
    if (!m_blocks[block]) m_blocks[block] = std::make_unique<ZREventEntry[]>(kFirstBlock << block);
    m_lastBlock = block;
    m_lastFill = ++m_size - BlockStart(block);
    return m_blocks[block][m_lastFill - 1];
  }
  // Resets the last entry to a default one and drops it from the list (its block stays).
  void pop_back() {
    assert(m_size > 0);
    back() = ZREventEntry();
    --m_size;
    if (--m_lastFill == 0 && m_lastBlock > 0) m_lastFill = kFirstBlock << --m_lastBlock;
  }

  // Calls visit(entry) for every entry, from the last to the first. The list may grow while
  // `visit` runs; those entries are beyond the walk and are not visited.
  template <typename Visit>
  void WalkBackward(Visit&& visit) {
    // Where the last entry sits is kept up to date by push_back and pop_back, so a walk starts
    // without working it out from the size.
    std::size_t block = m_lastBlock;
    std::size_t inBlock = m_lastFill;
    for (;;) {
      ZREventEntry* entries = m_blocks[block].get();
      for (std::size_t i = inBlock; i-- > 0;) visit(entries[i]);
      if (block == 0) return;
      --block;
      inBlock = kFirstBlock << block;
    }
  }

private:
  friend class ZREventManager;
  static constexpr std::size_t kFirstBlock = 4;
  static constexpr std::size_t kMaxBlocks = 24;  // room for 4 * (2^24 - 1) entries

  // Block b holds kFirstBlock << b entries and starts at kFirstBlock * (2^b - 1).
  static std::size_t BlockOf(std::size_t i) { return static_cast<std::size_t>(std::bit_width(i / kFirstBlock + 1)) - 1; }
  static std::size_t BlockStart(std::size_t block) { return kFirstBlock * ((std::size_t{1} << block) - 1); }

  std::size_t m_size = 0;
  std::size_t m_lastBlock = 0;  // the block of the last entry (0 when empty)
  std::size_t m_lastFill = 0;   // entries in that block
  std::array<std::unique_ptr<ZREventEntry[]>, kMaxBlocks> m_blocks;
  ZREventTag m_tag;
};

}  // namespace Zarn
