#pragma once
// Parsing whole JSON documents for content: every failure of the JSON library (bad syntax, a
// number too large for a double, an invalid UTF-8 sequence) becomes one message that names
// the JSON path where reading stopped, so that loaders report it as a content error instead
// of letting a library exception end the process.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct JsonParseFailure {
  std::string path;  // JSON pointer of the value being read when parsing stopped ("" at the top)
  std::string what;  // the library's message without its "[json.exception...] " prefix
};

// Parses `text`; on failure answers false and fills `failure` (`out` is then left as it was).
bool TryParseJson(std::string_view text, nlohmann::json& out, JsonParseFailure& failure);

// The JSON pointer of the value being read when parsing `text` stops, for messages about a
// text that failed to parse or that nests deeper than `maxDepth` (arrays and objects).
std::string JsonPathWhereParsingStops(std::string_view text, int maxDepth = 1 << 20);

// One step of a JSON pointer: `key` with '~' and '/' escaped as RFC 6901 wants.
std::string JsonPointerToken(std::string_view key);

// Drops the library's "[json.exception.<kind>.<id>] " prefix from an exception's message.
std::string JsonErrorText(const char* what);

}  // namespace engine
