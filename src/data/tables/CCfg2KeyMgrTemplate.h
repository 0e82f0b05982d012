#pragma once
// A table indexed by a pair of keys: key1 → (key2 → row), both levels in key order. A
// repeated pair is logged and stops the read; the rows taken before it stay.
#include <concepts>
#include <map>
#include <utility>

#include "data/tables/ZRTabItem.h"
#include "data/tables/ZRTableReader.h"
#include "engine/core/Log.h"
#include "frame/ZRSingleton.h"

namespace Zarn {

template <typename TManager, typename TKey1, typename TKey2, typename TItem>
requires std::derived_from<TItem, ITabItemWith2Key<TKey1, TKey2>> &&
    std::default_initializable<TItem>
class CCfg2KeyMgrTemplate : public ZRSingleton<TManager>, public IConfigManager {
public:
  using Group = std::map<TKey2, TItem, std::less<>>;
  using Table = std::map<TKey1, Group, std::less<>>;

  const Table& ItemTable() const { return m_ItemTable; }

  bool Init(const ZRTableText& text) override {
    if (!TableInitAllowed(text, !m_ItemTable.empty())) return false;
    m_ItemTable.clear();
    for (TItem& row : ReadTableRows<TItem>(text)) {
      Group& group = m_ItemTable[row.GetKey1()];
      if (group.contains(row.GetKey2())) {
        engine::LogInfo(TabMsg::MultiKey2);
        return false;
      }
      const TKey2 key2 = row.GetKey2();
      group.emplace(key2, std::move(row));
    }
    return true;
  }

  // The stored row, or nullptr when either key is absent.
  template <typename K1, typename K2>
  const TItem* GetConfig(const K1& key1, const K2& key2) const {
    const Group* group = GetGroup(key1);
    if (!group) return nullptr;
    auto it = group->find(key2);
    return it == group->end() ? nullptr : &it->second;
  }
  // The rows under key1 by key2, or nullptr.
  template <typename K1>
  const Group* GetGroup(const K1& key1) const {
    auto it = m_ItemTable.find(key1);
    return it == m_ItemTable.end() ? nullptr : &it->second;
  }
  template <typename K1, typename K2>
  bool Has(const K1& key1, const K2& key2) const {
    return GetConfig(key1, key2) != nullptr;
  }
  const Group* operator[](const TKey1& key1) const { return GetGroup(key1); }
  // mgr[{key1, key2}] is GetConfig(key1, key2).
  const TItem* operator[](const std::pair<TKey1, TKey2>& keys) const {
    return GetConfig(keys.first, keys.second);
  }

  void Reset() override { m_ItemTable.clear(); }

protected:
  CCfg2KeyMgrTemplate() = default;

  Table m_ItemTable;
};

}  // namespace Zarn
