#include "engine/core/JsonText.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Follows the parse of a text that failed, to name the JSON path where it stopped: the
// element or member being read when the syntax broke or the nesting grew too deep.
class PathTracker final : public nlohmann::json_sax<json> {
public:
  explicit PathTracker(int maxDepth) : m_maxDepth(maxDepth) {}

  std::string Path() const {
    std::string path;
    for (const Frame& f : m_frames) {
      if (f.isArray)
        path += "/" + std::to_string(f.count);
      else if (f.hasKey)
        path += "/" + JsonPointerToken(f.key);
    }
    return path;
  }

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    m_frames.back().key = k;
    m_frames.back().hasKey = true;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
  struct Frame {
    bool isArray = false;
    bool hasKey = false;
    std::size_t count = 0;  // elements completed so far (arrays)
    std::string key;        // member being read (objects)
  };

  bool Value() {
    if (!m_frames.empty() && m_frames.back().isArray) ++m_frames.back().count;
    return true;
  }
  bool Open(bool isArray) {
    if (static_cast<int>(m_frames.size()) >= m_maxDepth) return false;
    m_frames.push_back(Frame{isArray});
    return true;
  }
  bool Close() {
    m_frames.pop_back();
    return Value();
  }

  int m_maxDepth;
  std::vector<Frame> m_frames;
};

}  // namespace

std::string JsonErrorText(const char* what) {
  std::string text = what;
  if (const std::size_t end = text.find("] "); text.starts_with("[json.") && end != std::string::npos)
    text.erase(0, end + 2);
  return text;
}

std::string JsonPathWhereParsingStops(std::string_view text, int maxDepth) {
  PathTracker tracker(maxDepth);
  try {
    json::sax_parse(text.begin(), text.end(), &tracker);
  } catch (const json::exception&) {
    // The tracker refuses every error, so the library has nothing to throw; this is a guard.
  }
  return tracker.Path();
}

bool TryParseJson(std::string_view text, json& out, JsonParseFailure& failure) {
  try {
    out = json::parse(text.begin(), text.end());
    return true;
  } catch (const json::exception& e) {
    failure.what = JsonErrorText(e.what());
    failure.path = JsonPathWhereParsingStops(text);
    return false;
  }
}

std::string JsonPointerToken(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

}  // namespace engine
