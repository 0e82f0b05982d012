#pragma once
// A table indexed by one unique key. Rows iterate in key order; a later row whose key is
// already present is logged and dropped, the first one stays.
#include <concepts>
#include <map>

#include "data/tables/ZRTabItem.h"
#include "data/tables/ZRTableReader.h"
#include "engine/core/Log.h"
#include "frame/ZRSingleton.h"

namespace Zarn {

template <typename TManager, typename TKey, typename TItem>
requires std::derived_from<TItem, ITabItemWith1Key<TKey>> && std::default_initializable<TItem>
class CCfg1KeyMgrTemplate : public ZRSingleton<TManager>, public IConfigManager {
public:
  using Table = std::map<TKey, TItem, std::less<>>;

  const Table& ItemTable() const { return m_ItemTable; }

  bool Init(const ZRTableText& text) override {
    if (!TableInitAllowed(text, !m_ItemTable.empty())) return false;
    m_ItemTable.clear();
    for (TItem& row : ReadTableRows<TItem>(text)) {
      const TKey& key = row.GetKey1();
      if (m_ItemTable.contains(key)) {
        engine::LogInfo(TabMsg::MultiKey);
        continue;
      }
      m_ItemTable.emplace(key, std::move(row));
    }
    return true;
  }

  // The stored row, or nullptr when no row has the key.
  template <typename K>
  const TItem* GetConfig(const K& key) const {
    auto it = m_ItemTable.find(key);
    return it == m_ItemTable.end() ? nullptr : &it->second;
  }
  template <typename K>
  bool Has(const K& key) const {
    return m_ItemTable.find(key) != m_ItemTable.end();
  }
  const TItem* operator[](const TKey& key) const { return GetConfig(key); }

  void Reset() override { m_ItemTable.clear(); }

protected:
  CCfg1KeyMgrTemplate() = default;

  Table m_ItemTable;
};

}  // namespace Zarn
