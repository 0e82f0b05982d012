#include "data/UserData.h"

#include <nlohmann/json.hpp>

#include "data/ZRSaveData.h"

namespace Zarn {

namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

struct ReadError {
  std::string path;
  std::string what;
};

template <class T>
void ReadMember(const Json& object, const char* name, T& out, const std::string& path) {
  auto it = object.find(name);
  if (it == object.end()) return;
  const std::string at = path + "/" + name;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) throw ReadError{at, "expected bool"};
    out = it->get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (!it->is_number_integer()) throw ReadError{at, "expected integer"};
    const auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw ReadError{at, "integer out of range"};
    out = int(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) throw ReadError{at, "expected string"};
    out = it->get<std::string>();
  }
}

const Json& ExpectObject(const Json& value, const std::string& path) {
  if (!value.is_object()) throw ReadError{path.empty() ? "/" : path, "expected object"};
  return value;
}

void ReadLevel(const Json& value, const std::string& key, UserLevelData& out, const std::string& path) {
  ExpectObject(value, path);
  out.ID = key;
  ReadMember(value, "ID", out.ID, path);
  ReadMember(value, "Type", out.Type, path);
  ReadMember(value, "IsTip", out.IsTip, path);
  ReadMember(value, "IsAnswer", out.IsAnswer, path);
}

}  // namespace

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
  Json root;
  if (!ZRSaveData::ParseJson(text, root)) {
    error = "not JSON (or nested too deeply)";
    return false;
  }
  try {
    UserData data;
    ExpectObject(root, "");
    ReadMember(root, "IsFirst", data.IsFirst, "");
    ReadMember(root, "IsGuide", data.IsGuide, "");
    ReadMember(root, "IsGuide2", data.IsGuide2, "");
    ReadMember(root, "SoundVolume", data.SoundVolume, "");
    ReadMember(root, "IsSound", data.IsSound, "");
    if (auto it = root.find("Levels"); it != root.end()) {
      ExpectObject(*it, "/Levels");
      for (const auto& [key, value] : it->items()) {
        UserLevelData level;
        ReadLevel(value, key, level, "/Levels/" + key);
        data.Levels[key] = std::move(level);
      }
    }
    if (auto it = root.find("Achievements"); it != root.end()) {
      if (!it->is_array()) throw ReadError{"/Achievements", "expected array"};
      for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& v = (*it)[i];
        if (!v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX)
          throw ReadError{"/Achievements/" + std::to_string(i), "expected integer"};
        data.Achievements.push_back(int(v.get<std::int64_t>()));
      }
    }
    if (auto it = root.find("isReplay"); it != root.end()) {
      ExpectObject(*it, "/isReplay");
      for (const auto& [key, value] : it->items()) {
        if (!value.is_boolean()) throw ReadError{"/isReplay/" + key, "expected bool"};
        data.isReplay[key] = value.get<bool>();
      }
    }
    out = std::move(data);
    return true;
  } catch (const ReadError& e) {
    error = e.path + ": " + e.what;
    return false;
  }
}

}  // namespace Zarn
