/*
 * Loads the achievement rows and builds two views of them: one list ordered by numeric level, and
 * groups keyed by the level's text. Both views hold pointers into m_ItemTable, so they are rebuilt
 * after a successful load and cleared on Reset.
 */
#include "data/tables/AchievementVoCfgMgr.h"

#include <algorithm>
#include <charconv>

#include "data/tables/ZRTableReaderImpl.h"

namespace Zarn {

template std::vector<AchievementVo> ReadTableRows<AchievementVo>(const ZRTableText&);

int ParseAchievementLevel(std::string_view level, bool& ok) {
  int value = 0;
  const char* end = level.data() + level.size();
  auto [ptr, ec] = std::from_chars(level.data(), end, value);
  // The whole text must be used up: "12" gives 12, while "12a", " 12", "+12" and values too large
  // for int are refused. A leading minus is accepted.
  ok = !level.empty() && ec == std::errc() && ptr == end;
  return ok ? value : 0;
}

void AchievementVo::CheckFields() const {
  bool ok = false;
  ParseAchievementLevel(Level, ok);
  if (!ok)
    throw table_read::FieldError{"/Level", "\"" + Level + "\" is not a decimal integer level id"};
}

bool AchievementVoCfgMgr::Init(const ZRTableText& text) {
  // A refused load returns before the views are touched.
  if (!CCfg1KeyMgrTemplate::Init(text)) return false;
  m_AchievementVoLists.clear();
  m_Maps.clear();

  // Each row's Level was checked while reading, so every value parses.
  struct Entry {
    int Level;
    const AchievementVo* Row;
  };
  std::vector<Entry> entries;
  entries.reserve(m_ItemTable.size());
  for (const auto& [id, row] : m_ItemTable) {
    bool ok = false;
    entries.push_back({ParseAchievementLevel(row.Level, ok), &row});
  }
  // Stable, so a level's achievements stay in ascending id: the star count relies on ids
  // following this order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.Level < b.Level; });

  m_AchievementVoLists.reserve(entries.size());
  for (const Entry& e : entries) {
    m_AchievementVoLists.push_back(e.Row);
    // Groups are keyed by the text itself, so "1" and "01" would sort as equal yet form separate
    // groups.
    m_Maps[e.Row->Level].push_back(e.Row);
  }
  return true;
}

void AchievementVoCfgMgr::Reset() {
  CCfg1KeyMgrTemplate::Reset();
  m_AchievementVoLists.clear();
  m_Maps.clear();
}

const AchievementVoCfgMgr::Group* AchievementVoCfgMgr::GetGroup(std::string_view level) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  auto it = m_Maps.find(level);
  return it == m_Maps.end() ? nullptr : &it->second;
}

}  // namespace Zarn
