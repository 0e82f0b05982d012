#pragma once
// Definition of ReadTableRows. Include only from source files: it pulls in the JSON library.
#include <nlohmann/json.hpp>

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/ZRTableReader.h"
#include "engine/core/JsonText.h"

namespace Zarn::table_read {

using Json = nlohmann::json;

// Raised below a row while reading a value; `Path` is the JSON pointer from the point where
// it was raised up to the current field, completed as it travels outwards.
struct FieldError {
  std::string Path;
  std::string What;
};

// Parses the text with the depth cap; a syntax error or too deep a text becomes a
// ZRTableError naming the resource and the path where parsing stopped.
Json ParseTableText(const ZRTableText& text);

// "string \"abc\"", "number 1.5", ... for messages.
std::string DescribeValue(const Json& value);

// Strict readers: a value must have the field's JSON type. A null is read as empty for
// strings, lists and maps (their "not given" value), never for numbers or bools.
void ReadValue(const Json& j, int& out);
void ReadValue(const Json& j, bool& out);
void ReadValue(const Json& j, std::string& out);
void ReadValue(const Json& j, std::vector<int>& out);
void ReadValue(const Json& j, std::vector<std::string>& out);
void ReadValue(const Json& j, ZRStringMap& out);

// A list field that may be absent altogether: missing or null leaves it absent.
template <typename T>
void ReadValue(const Json& j, std::optional<T>& out) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  ReadValue(j, out.emplace());
}

// The visitor handed to a record's Describe: reads each declared field from the row object.
class RowReader {
public:
  explicit RowReader(const Json& row) : m_Row(row) {}

  template <typename T>
  void operator()(const char* name, T& field) const {
    auto it = m_Row.find(name);
    if (it == m_Row.end()) return;
    try {
      ReadValue(*it, field);
    } catch (FieldError& e) {
      e.Path.insert(0, "/" + engine::JsonPointerToken(name));
      throw;
    }
  }

private:
  const Json& m_Row;
};

[[noreturn]] void ThrowRowError(const ZRTableText& text, size_t row, const FieldError& e);
[[noreturn]] void ThrowNotArray(const ZRTableText& text, const Json& doc);
[[noreturn]] void ThrowNotObject(const ZRTableText& text, size_t row, const Json& value);

}  // namespace Zarn::table_read

namespace Zarn {

template <typename TItem>
std::vector<TItem> ReadTableRows(const ZRTableText& text) {
  using namespace table_read;
  const Json doc = ParseTableText(text);
  if (!doc.is_array()) ThrowNotArray(text, doc);

  std::vector<TItem> rows;
  rows.reserve(doc.size());
  for (size_t i = 0; i < doc.size(); ++i) {
    const Json& row = doc[i];
    if (!row.is_object()) ThrowNotObject(text, i, row);
    TItem& item = rows.emplace_back();
    try {
      TItem::Describe(item, RowReader(row));
      // Records with rules beyond their field types check them here, so that a bad value
      // is reported with its row like a type error.
      if constexpr (requires { item.CheckFields(); }) item.CheckFields();
    } catch (const FieldError& e) {
      ThrowRowError(text, i, e);
    }
  }
  return rows;
}

}  // namespace Zarn
