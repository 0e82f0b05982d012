/*
 * Turns the player's record into the save's JSON text and back. Writing fills an order-keeping
 * document and dumps it. Reading is driven by parser events: a key event stores the name, the
 * value event after it puts its value in a field, and the container the reader is inside decides,
 * together with that name, where the value goes or why it is refused. A handler that returns false
 * stops the parse, and the caller's record is replaced only after the whole text was accepted.
 */
#include "data/UserData.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "data/ZRSaveData.h"

namespace Zarn {

namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

// Reads a save's text straight into a UserData in one pass, without building a document.
// The record is at most three levels deep, so nesting is bounded by the reader itself; values
// of unknown members are skipped (up to the store's nesting cap).
class UserDataReader final : public nlohmann::json_sax<Json> {
public:
  // The record is held by reference and filled while events arrive, so after a failure it is half
  // written. Hand in a scratch record that outlives the reader.
  explicit UserDataReader(UserData& out) : m_out(out) {}

  const std::string& error() const { return m_error; }

  // Null counts as a value of the wrong type: a known member set to null is refused, unlike a
  // member that is absent.
  bool null() override { return Scalar(Kind::Null); }
  bool boolean(bool value) override {
    m_bool = value;
    return Scalar(Kind::Bool);
  }
  bool number_integer(number_integer_t value) override {
    m_int = value;
    return Scalar(Kind::Int);
  }
  bool number_unsigned(number_unsigned_t value) override {
    // The parser reports non-negative integers through this callback. Capping keeps a huge value
    // out of ReadInt's range; a bare cast would turn 18446744073709551615 into -1, which would be
    // accepted.
    m_int = value > number_unsigned_t(INT64_MAX) ? INT64_MAX : number_integer_t(value);
    return Scalar(Kind::Int);
  }
  // The number itself is dropped because no member is a fraction. Even 60.0 arrives here and is
  // refused where an integer is expected.
  bool number_float(number_float_t, const string_t&) override { return Scalar(Kind::Float); }
  bool string(string_t& value) override {
    m_string = std::move(value);
    return Scalar(Kind::String);
  }
  bool binary(binary_t&) override { return Scalar(Kind::Other); }

  bool start_object(std::size_t) override { return Open(Kind::Object); }
  bool start_array(std::size_t) override { return Open(Kind::Array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    // Names inside a skipped value have no destination. Elsewhere the name must stay in m_key
    // until its value event has used it.
    if (m_skip > 0) return true;
    m_key = std::move(name);
    return true;
  }

  // Syntax errors end up here. Returning false makes the parser give up without throwing, and a
  // message that is already set is kept.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    if (m_error.empty()) m_error = "not JSON";
    return false;
  }

private:
  enum class Kind { Null,
                    Bool,
                    Int,
                    Float,
                    String,
                    Other,
                    Object,
                    Array };
  // Where the reader is: the container it is inside of.
  enum class At { Top,
                  Root,
                  Levels,
                  Level,
                  Achievements,
                  Replay };

  // Returns false so that a handler can record the reason and stop the parser in one statement.
  bool Fail(const std::string& path, const char* what) {
    m_error = path + ": " + what;
    return false;
  }
  std::string LevelPath() const { return "/Levels/" + m_levelKey; }

  bool ReadInt(int& out, const std::string& path, Kind kind) {
    if (kind != Kind::Int) return Fail(path, "expected integer");
    // Checked on the 64-bit value, before the narrowing below could change it. On failure the
    // target keeps what it had.
    if (m_int < INT32_MIN || m_int > INT32_MAX) return Fail(path, "integer out of range");
    out = int(m_int);
    return true;
  }
  bool ReadBool(bool& out, const std::string& path, Kind kind) {
    if (kind != Kind::Bool) return Fail(path, "expected bool");
    out = m_bool;
    return true;
  }

  // Takes a value that is not a container; the callback has already stored it in m_bool, m_int or
  // m_string. While something is being skipped it is accepted unseen.
  bool Scalar(Kind kind) {
    if (m_skip > 0) return true;
    switch (m_at) {
      case At::Top: return Fail("/", "expected object");
      case At::Root: {
        const std::string path = "/" + m_key;
        if (m_key == "IsFirst") return ReadBool(m_out.IsFirst, path, kind);
        if (m_key == "IsGuide") return ReadBool(m_out.IsGuide, path, kind);
        if (m_key == "IsGuide2") return ReadBool(m_out.IsGuide2, path, kind);
        if (m_key == "SoundVolume") return ReadInt(m_out.SoundVolume, path, kind);
        if (m_key == "IsSound") return ReadBool(m_out.IsSound, path, kind);
        // A known container member holding a plain value is refused here; Open does the reverse
        // check for plain members holding a container.
        if (m_key == "Levels" || m_key == "isReplay") return Fail(path, "expected object");
        if (m_key == "Achievements") return Fail(path, "expected array");
        return true;  // an unknown member
      }
      case At::Levels: return Fail("/Levels/" + m_key, "expected object");
      case At::Level: {
        const std::string path = LevelPath() + "/" + m_key;
        if (m_key == "ID") {
          if (kind != Kind::String) return Fail(path, "expected string");
          // Replaces the ID that Open preset from the map key. The entry is still stored under the
          // key, even if the two differ.
          m_level.ID = std::move(m_string);
          return true;
        }
        if (m_key == "Type") return ReadInt(m_level.Type, path, kind);
        if (m_key == "IsTip") return ReadBool(m_level.IsTip, path, kind);
        if (m_key == "IsAnswer") return ReadBool(m_level.IsAnswer, path, kind);
        return true;
      }
      case At::Achievements: {
        int id = 0;
        // The count read so far is the index of this element: after two good ids, a bad third one
        // is reported as "/Achievements/2".
        if (!ReadInt(id, "/Achievements/" + std::to_string(m_out.Achievements.size()), kind)) return false;
        m_out.Achievements.push_back(id);
        return true;
      }
      case At::Replay: {
        bool flag = false;
        if (!ReadBool(flag, "/isReplay/" + m_key, kind)) return false;
        m_out.isReplay[m_key] = flag;
        return true;
      }
    }
    return true;
  }

  // Enters a container and moves m_at one level down; Close moves it back up. For
  // {"Levels":{"7":{"Type":2}}} m_at goes Top, Root, Levels, Level; Scalar then sets m_level.Type
  // to 2, and closing the level stores it as Levels["7"].
  bool Open(Kind kind) {
    if (m_skip > 0) {
      // Only depth within the skipped value is counted, starting from 1 at its outer bracket.
      if (++m_skip > ZRSaveData::kMaxJsonDepth) return Fail("/", "nested too deeply");
      return true;
    }
    const bool object = kind == Kind::Object;
    switch (m_at) {
      case At::Top:
        if (!object) return Fail("/", "expected object");
        m_at = At::Root;
        return true;
      case At::Root:
        if (m_key == "Levels") {
          if (!object) return Fail("/Levels", "expected object");
          m_at = At::Levels;
        } else if (m_key == "isReplay") {
          if (!object) return Fail("/isReplay", "expected object");
          m_at = At::Replay;
        } else if (m_key == "Achievements") {
          if (object) return Fail("/Achievements", "expected array");
          m_at = At::Achievements;
        } else if (m_key == "IsFirst" || m_key == "IsGuide" || m_key == "IsGuide2" || m_key == "IsSound") {
          return Fail("/" + m_key, "expected bool");
        } else if (m_key == "SoundVolume") {
          return Fail("/" + m_key, "expected integer");
        } else {
          // m_at stays at Root, so once Close has counted back to 0 the next key is again read as
          // a member of the record.
          m_skip = 1;  // an unknown member with a nested value
        }
        return true;
      case At::Levels:
        if (!object) return Fail("/Levels/" + m_key, "expected object");
        m_levelKey = m_key;
        // Starts from defaults, so nothing carries over from the previous level and missing
        // members are filled in: the ID from the key, Type unlocked, both flags false.
        m_level = UserLevelData{m_key};
        m_at = At::Level;
        return true;
      case At::Level: {
        const std::string path = LevelPath() + "/" + m_key;
        if (m_key == "ID") return Fail(path, "expected string");
        if (m_key == "Type") return Fail(path, "expected integer");
        if (m_key == "IsTip" || m_key == "IsAnswer") return Fail(path, "expected bool");
        m_skip = 1;
        return true;
      }
      case At::Achievements:
        return Fail("/Achievements/" + std::to_string(m_out.Achievements.size()), "expected integer");
      case At::Replay: return Fail("/isReplay/" + m_key, "expected bool");
    }
    return true;
  }

  // Needs no kind, since the parser has already matched the brackets. Skipped containers are
  // counted down first because m_at did not move for them.
  bool Close() {
    if (m_skip > 0) {
      --m_skip;
      return true;
    }
    switch (m_at) {
      case At::Root: m_at = At::Top; break;
      case At::Levels:
      case At::Achievements:
      case At::Replay: m_at = At::Root; break;
      case At::Level:
        // The entry reaches the map only when its object is complete. A repeated level key
        // replaces the earlier entry.
        m_out.Levels[m_levelKey] = std::move(m_level);
        m_at = At::Levels;
        break;
      case At::Top: break;
    }
    return true;
  }

  UserData& m_out;
  At m_at = At::Top;
  int m_skip = 0;  // depth inside a skipped value
  std::string m_key;
  std::string m_levelKey;
  // The level being read; meaningful only while m_at is Level.
  UserLevelData m_level;
  bool m_bool = false;
  number_integer_t m_int = 0;
  std::string m_string;
  std::string m_error;
};

}  // namespace

// The ordered document keeps members in the order they are assigned here, where the plain json
// type would sort them by name. Reordering these statements changes the text. The dump has no
// indentation and leaves non-ASCII characters as UTF-8.
std::string UserDataToJson(const UserData& data) {
  Ordered out = Ordered::object();
  out["IsFirst"] = data.IsFirst;
  out["IsGuide"] = data.IsGuide;
  out["IsGuide2"] = data.IsGuide2;
  out["SoundVolume"] = data.SoundVolume;
  out["IsSound"] = data.IsSound;
  Ordered levels = Ordered::object();
  for (const auto& [id, level] : data.Levels) {
    Ordered entry = Ordered::object();
    entry["ID"] = level.ID;
    entry["Type"] = level.Type;
    entry["IsTip"] = level.IsTip;
    entry["IsAnswer"] = level.IsAnswer;
    levels[id] = std::move(entry);
  }
  out["Levels"] = std::move(levels);
  out["Achievements"] = data.Achievements;
  Ordered replay = Ordered::object();
  for (const auto& [id, flag] : data.isReplay) replay[id] = flag;
  out["isReplay"] = std::move(replay);
  // Replace invalid UTF-8 rather than throw: a level id comes from the tables.
  return out.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

bool UserDataFromJson(const std::string& text, UserData& out, std::string& error) {
  // Parsed into a local so that a text refused halfway leaves the caller's record untouched.
  UserData data;
  UserDataReader reader(data);
  bool ok = false;
  try {
    // By default the parser also insists on the end of input, so anything but whitespace after the
    // closing brace fails the read. An empty object passes and yields the defaults.
    ok = Json::sax_parse(text, &reader);
  } catch (const nlohmann::json::exception&) {
    ok = false;
  }
  if (!ok) {
    // The reader's own message names the member; the general one covers failures that left none.
    error = reader.error().empty() ? "not JSON" : reader.error();
    return false;
  }
  out = std::move(data);
  return true;
}

}  // namespace Zarn
