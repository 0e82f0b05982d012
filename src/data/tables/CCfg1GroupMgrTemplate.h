#pragma once
// A table grouped by one key: each key holds its rows in file order; keys iterate in order.
#include <concepts>
#include <map>
#include <vector>

#include "data/tables/ZRTabItem.h"
#include "data/tables/ZRTableReader.h"
#include "frame/ZRSingleton.h"

namespace Zarn {

template <typename TManager, typename TKey1, typename TItem>
requires std::derived_from<TItem, ITabItemWith1Key<TKey1>> && std::default_initializable<TItem>
class CCfg1GroupMgrTemplate : public ZRSingleton<TManager>, public IConfigManager {
public:
  using Group = std::vector<TItem>;
  using Table = std::map<TKey1, Group, std::less<>>;

  const Table& ItemTable() const { return m_ItemTable; }

  bool Init(const ZRTableText& text) override {
    if (!TableInitAllowed(text, !m_ItemTable.empty())) return false;
    m_ItemTable.clear();
    for (TItem& row : ReadTableRows<TItem>(text)) {
      const TKey1 key = row.GetKey1();
      m_ItemTable[key].push_back(std::move(row));
    }
    return true;
  }

  // The rows with that key in file order, or nullptr when there are none.
  template <typename K>
  const Group* GetGroup(const K& key1) const {
    auto it = m_ItemTable.find(key1);
    return it == m_ItemTable.end() ? nullptr : &it->second;
  }
  const Group* operator[](const TKey1& key1) const { return GetGroup(key1); }

  void Reset() override { m_ItemTable.clear(); }

protected:
  CCfg1GroupMgrTemplate() = default;

  Table m_ItemTable;
};

}  // namespace Zarn
