/*
 * Checks and converts the JSON of a table into field values, and turns each failure into an error
 * that names the resource and the JSON path. A manager's Init asks TableInitAllowed first, because
 * ParseTableText dereferences the text without testing it. ReadTableRows then parses the document
 * and lets the ReadValue overloads fill the fields. They throw FieldError with a path relative to
 * the value at hand; every level on the way out puts its own part in front, and ThrowRowError
 * finally adds the row and the resource name.
 */
#include "data/tables/ZRTableReader.h"

#include <limits>

#include "data/tables/ZRTableReaderImpl.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/resources/Asset.h"

namespace Zarn {

// The text is tested before the table, so a missing resource is logged as such even when the table
// is filled. Rows already loaded are left alone in both cases.
bool TableInitAllowed(const ZRTableText& text, bool tableHasEntries) {
  if (!text.Text) {
    engine::LogInfo(TabMsg::TextIsNull);
    return false;
  }
  if (tableHasEntries) {
    engine::LogInfo(TabMsg::AlreadyInited);
    return false;
  }
  return true;
}

// The asset is held in a local until Init returns, because ZRTableText carries only a view of the
// text.
bool IConfigManager::InitFromResource(std::string_view path) {
  const std::shared_ptr<engine::TextAsset> asset = LoadTableText(path);
  return Init(asset ? ZRTableText::Of(path, asset->text()) : ZRTableText::Missing(path));
}

}  // namespace Zarn

namespace Zarn::table_read {
namespace {

// Deepest nesting of arrays and objects in the text, stopping early once it passes `limit`.
// Exact for well-formed JSON; for malformed text the parser reports the real fault.
int NestingDepth(std::string_view text, int limit) {
  // A plain scan without recursion, so its own stack use doesn't grow with the input. For
  // [{"a":"]"}] it answers 2, as the bracket inside the string is not counted.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          // One level past the limit settles the answer, so the rest of the text need not be
          // scanned.
          if (deepest > limit) return deepest;
        }
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return deepest;
}

std::string PathWhereParsingStops(std::string_view text) {
  return engine::JsonPathWhereParsingStops(text, kMaxTableDepth);
}

// The path starts empty; ReadList and RowReader add the index and field name as the error passes
// through them.
[[noreturn]] void Fail(std::string what) { throw FieldError{{}, std::move(what)}; }

}  // namespace

Json ParseTableText(const ZRTableText& text) {
  const std::string_view body = *text.Text;
  // Runs before the parser, so too deep a text never becomes a document. 64 levels pass, 65 are
  // refused.
  if (NestingDepth(body, kMaxTableDepth) > kMaxTableDepth) {
    throw ZRTableError(std::string(text.Name), PathWhereParsingStops(body),
                       "JSON nested deeper than " + std::to_string(kMaxTableDepth) + " levels");
  }
  try {
    return Json::parse(body.data(), body.data() + body.size());
  } catch (const Json::exception& e) {
    // Any failure of the library (syntax, a number too large for a double, bad UTF-8); its
    // message keeps line and column.
    throw ZRTableError(std::string(text.Name), PathWhereParsingStops(body),
                       "malformed JSON: " + engine::JsonErrorText(e.what()));
  }
}

std::string DescribeValue(const Json& value) {
  std::string kind = value.is_number_integer() ? "integer"
                     : value.is_number_float() ? "number"
                                               : value.type_name();
  // Arrays and objects are named by kind alone, which keeps a whole subtree out of the message.
  if (value.is_structured()) return kind;
  std::string shown = value.dump();
  // Cuts only what exceeds 40 bytes: 37 bytes plus the three dots make 40 again.
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  return kind + " " + shown;
}

// Only integer literals are taken: 2.0 is a float to the JSON library and is refused, not rounded.
void ReadValue(const Json& j, int& out) {
  if (!j.is_number_integer()) Fail("expected an integer, found " + DescribeValue(j));
  if (j.is_number_unsigned()) {
    // Unsigned values are compared as unsigned. Read as int64, 18446744073709551615 would turn
    // into -1 and pass the range check below.
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      Fail("integer " + j.dump() + " does not fit a 32-bit int");
    out = static_cast<int>(v);
    return;
  }
  // Reached by negative numbers from a parsed text: -2147483648 still fits, -2147483649 does not.
  const auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    Fail("integer " + j.dump() + " does not fit a 32-bit int");
  out = static_cast<int>(v);
}

void ReadValue(const Json& j, bool& out) {
  if (!j.is_boolean()) Fail("expected true or false, found " + DescribeValue(j));
  out = j.get<bool>();
}

void ReadValue(const Json& j, std::string& out) {
  if (j.is_null()) {
    out.clear();
    return;
  }
  if (!j.is_string()) Fail("expected a string, found " + DescribeValue(j));
  out = j.get_ref<const std::string&>();
}

namespace {

template <typename T>
void ReadList(const Json& j, std::vector<T>& out, const char* expected) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) Fail(std::string("expected an array of ") + expected + ", found " + DescribeValue(j));
  // Sized up front so that each element is read in place by the ReadValue overload for its type.
  out.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      ReadValue(j[i], out[i]);
    } catch (FieldError& e) {
      // Inserted in front because the path grows from the inside out: a bad third element gives
      // "/2", RowReader makes it "/Items/2" and ThrowRowError "/5/Items/2" for row 5.
      e.Path.insert(0, "/" + std::to_string(i));
      throw;
    }
  }
}

}  // namespace

void ReadValue(const Json& j, std::vector<int>& out) { ReadList(j, out, "integers"); }
void ReadValue(const Json& j, std::vector<std::string>& out) { ReadList(j, out, "strings"); }

void ReadValue(const Json& j, ZRStringMap& out) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_object()) Fail("expected an object of strings, found " + DescribeValue(j));
  for (const auto& [key, value] : j.items()) {
    // A null is accepted for the whole map but not for one of its values, unlike a string field,
    // where null reads as empty.
    if (!value.is_string())
      throw FieldError{"/" + engine::JsonPointerToken(key), "expected a string, found " + DescribeValue(value)};
    out.emplace(key, value.get_ref<const std::string&>());
  }
}

// The row number is the 0-based position in the array, not the row's key.
void ThrowRowError(const ZRTableText& text, size_t row, const FieldError& e) {
  throw ZRTableError(std::string(text.Name), "/" + std::to_string(row) + e.Path, e.What);
}

// The empty path points at the document itself, since no row has been reached yet.
void ThrowNotArray(const ZRTableText& text, const Json& doc) {
  throw ZRTableError(std::string(text.Name), "", "expected an array of rows, found " + DescribeValue(doc));
}

void ThrowNotObject(const ZRTableText& text, size_t row, const Json& value) {
  throw ZRTableError(std::string(text.Name), "/" + std::to_string(row),
                     "expected a row object, found " + DescribeValue(value));
}

}  // namespace Zarn::table_read
