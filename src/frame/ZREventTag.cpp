#include "frame/ZREventTag.h"

#include <memory>
#include <vector>

#include "frame/ZRTagIndex.h"

namespace Zarn {

namespace {

struct TagTable {
  // Text to id; the texts themselves live in `texts`, where texts[i] has id i + 1.
  ZRTagIndex<std::uint32_t> index;
  std::vector<std::unique_ptr<const std::string>> texts;
};

// Made on first use, also from static initialisers of other files (the pointer is zero before
// any of them runs), and never destroyed: tags held by static objects stay readable while the
// process exits.
TagTable* s_table = nullptr;

TagTable& Table() {
  if (!s_table) s_table = new TagTable;
  return *s_table;
}

}  // namespace

ZREventTag::ZREventTag(std::string_view text) {
  if (text.empty()) return;
  TagTable& table = Table();
  std::uint32_t& id = table.index.FindOrAdd(text);
  if (id == 0) {
    table.texts.push_back(std::make_unique<const std::string>(text));
    id = static_cast<std::uint32_t>(table.texts.size());
  }
  m_text = table.texts[id - 1].get();
  m_id = id;
}

}  // namespace Zarn
