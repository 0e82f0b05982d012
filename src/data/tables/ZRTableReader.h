#pragma once
// Reading a table's JSON text into its records. The definition lives in
// ZRTableReaderImpl.h so that the JSON library stays out of the headers the game includes;
// each record's source file includes it and instantiates ReadTableRows for its record.
#include <string_view>
#include <vector>

#include "data/tables/ZRTabItem.h"

namespace Zarn {

// The lines the managers log, exactly as the tables have always written them: the
// placeholders are part of the text and nothing is substituted into them.
namespace TabMsg {
inline constexpr std::string_view TextIsNull = "[ERROR] Failed to init TabManager:{0}, text is null";
inline constexpr std::string_view AlreadyInited =
    "[ERROR] Failed to init TabManager:{0}, already inited";
inline constexpr std::string_view MultiKey =
    "[ERROR] Failed to init TabManager:{0}, multi key:{1}, line:{2}";
inline constexpr std::string_view MultiKey2 =
    "[ERROR] Failed to init TabManager:{0}, multi key1:{1}, key2:{2}, line:{2}";
}  // namespace TabMsg

// Deepest nesting of arrays and objects a table text may have. Rows need three levels
// (table, row, list or map field); anything far deeper is refused before it is parsed.
inline constexpr int kMaxTableDepth = 64;

// Reads the whole text (which must be present) as a list of records in file order. Each
// record starts from its default constructor and is filled field by field through its
// Describe function; members that name no field are ignored. Throws ZRTableError.
template <typename TItem>
std::vector<TItem> ReadTableRows(const ZRTableText& text);

// Common start of every template's Init: logs and answers false when the text is missing
// or the table already holds entries.
bool TableInitAllowed(const ZRTableText& text, bool tableHasEntries);

}  // namespace Zarn
