#include "data/tables/LevelVoCfgMgr.h"

#include <algorithm>

#include "data/tables/ZRTableReaderImpl.h"

namespace Zarn {

template std::vector<LevelVo> ReadTableRows<LevelVo>(const ZRTableText&);

bool LevelVoCfgMgr::Init(const ZRTableText& text) {
  if (!CCfg1KeyMgrTemplate::Init(text)) return false;
  m_LevelVoLists.clear();
  m_LevelVoLists.reserve(m_ItemTable.size());
  for (const auto& [id, level] : m_ItemTable) m_LevelVoLists.push_back(&level);
  // Stable, so levels sharing an Order keep their id order instead of an arbitrary one.
  std::stable_sort(m_LevelVoLists.begin(), m_LevelVoLists.end(),
                   [](const LevelVo* a, const LevelVo* b) { return a->Order < b->Order; });
  return true;
}

void LevelVoCfgMgr::Reset() {
  CCfg1KeyMgrTemplate::Reset();
  m_LevelVoLists.clear();
}

}  // namespace Zarn
