#pragma once
// A table kept as a plain list of rows in file order.
#include <concepts>
#include <cstddef>
#include <vector>

#include "data/tables/ZRTabItem.h"
#include "data/tables/ZRTableReader.h"
#include "frame/ZRSingleton.h"

namespace Zarn {

template <typename TManager, typename TItem>
requires std::derived_from<TItem, ITabItem> && std::default_initializable<TItem>
class CCfgListMgrTemplate : public ZRSingleton<TManager>, public IConfigManager {
public:
  using Table = std::vector<TItem>;

  const Table& ItemTable() const { return m_ItemTable; }

  bool Init(const ZRTableText& text) override {
    if (!TableInitAllowed(text, !m_ItemTable.empty())) return false;
    m_ItemTable = ReadTableRows<TItem>(text);
    return true;
  }

  // The row at `index`; nullptr past the end rather than a read outside the list.
  const TItem* operator[](std::size_t index) const {
    return index < m_ItemTable.size() ? &m_ItemTable[index] : nullptr;
  }

  void Reset() override { m_ItemTable.clear(); }

protected:
  CCfgListMgrTemplate() = default;

  Table m_ItemTable;
};

}  // namespace Zarn
