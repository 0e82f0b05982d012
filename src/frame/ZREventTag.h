#pragma once
// An event tag interned once: a small value that callers keep (a static or a member) and
// register, remove and send with. The bus keeps its tag lists in a table indexed by the tag's
// id, so an interned tag reaches its list without hashing or comparing its text (the bus's
// text API hashes the text once per call).
//
// Tags are interned in one table for the whole process and never dropped, so a tag made before
// any listener exists, after listeners registered by text, or for another bus names the same
// list. Like the bus, the table is used from the main thread (tags made by static initialisers
// are interned before main runs).
#include <cstdint>
#include <string>
#include <string_view>

namespace Zarn {

class ZREventTag {
public:
  // The empty tag "", id 0.
  constexpr ZREventTag() = default;
  // Interns the text: its first interning gives it the next id, later ones find that id.
  explicit ZREventTag(std::string_view text);

  // The interned text; it stays valid until the process ends.
  std::string_view str() const { return m_text ? std::string_view(*m_text) : std::string_view(); }
  // Dense ids from 1 in the order of first interning; 0 is the empty tag.
  std::uint32_t id() const { return m_id; }

  friend bool operator==(ZREventTag a, ZREventTag b) { return a.m_id == b.m_id; }

private:
  // The id is kept beside the text (two words, passed in registers) so that a dispatch reaches
  // its list without first reading the table.
  const std::string* m_text = nullptr;  // null for the empty tag
  std::uint32_t m_id = 0;
};

}  // namespace Zarn
