/*
 * Reads animation clips from JSON and samples their tracks. A load runs from the registered loader
 * through FromText and FromJson to ReadTrack and ReadValue, and the first invalid item ends it
 * with a ContentError that carries the file and the JSON path. Reading establishes what sampling
 * relies on: every track has at least one key, its times never decrease, and each key has one
 * entry in either the values or the sprite paths. Sprites are not loaded with the clip; SpriteOf
 * fetches each one when it is first asked for and keeps the result.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Key and event times: the clip's own format, bounded and reported like a described field.
constexpr FieldBounds kTimeBounds = FieldBounds::AtLeast(0);

// Ties a property name in the JSON to the enum value that ReadValue switches on.
struct PropertyName {
  const char* name;
  AnimProperty property;
};
// A new entry also needs a case in ReadValue and a place in the list of names that ReadTrack
// spells out in its error message.
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::Position},
    {"scale", AnimProperty::Scale},
    {"rotation", AnimProperty::Rotation},
    {"color", AnimProperty::Color},
    {"alpha", AnimProperty::Alpha},
    {"sprite", AnimProperty::Sprite},
    {"active", AnimProperty::Active},
};

// Integers and floats are both accepted. The finite check comes after narrowing to float, since a
// number such as 1e39 is valid as a double but becomes infinite as a float.
float Number(const json& v, const std::string& file, const std::string& path) {
  if (!v.is_number()) throw ContentError(file, path, "expected number");
  const float f = v.get<float>();
  if (!std::isfinite(f)) throw ContentError(file, path, "expected a finite number");
  return f;
}

// Answers -1 for anything that is not a hex digit, which Colour uses to reject the string.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts a hex string or an array of four numbers. Hex digits are scaled to 0..1, while array
// numbers are taken as written, with no range check.
glm::vec4 Colour(const json& v, const std::string& file, const std::string& path) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      // Starts at all ones, so the short form without alpha comes out opaque.
      glm::vec4 c(1.f);
      bool ok = s[0] == '#';
      // Steps over digit pairs: i = 1, 3, 5, 7 fill components 0, 1, 2, 3. "#FF8000" gives 1,
      // 128/255 (about 0.502), 0 and the preset alpha 1.
      for (std::size_t i = 1; ok && i < s.size(); i += 2) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        ok = hi >= 0 && lo >= 0;
        if (ok) c[int(i / 2)] = float(hi * 16 + lo) / 255.f;
      }
      if (ok) return c;
    }
    throw ContentError(file, path, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  if (!v.is_array() || v.size() != 4) throw ContentError(file, path, "expected [r, g, b, a]");
  glm::vec4 c;
  for (int i = 0; i < 4; ++i) c[i] = Number(v[i], file, path + "/" + std::to_string(i));
  return c;
}

// Reads one key's value into the track; `index` is the key's position.
void ReadValue(AnimTrack& t, const json& v, std::size_t index, const std::string& file, const std::string& path) {
  switch (t.property) {
    case AnimProperty::Position:
    case AnimProperty::Scale: {
      if (!v.is_array() || v.size() < 2 || v.size() > 3) throw ContentError(file, path, "expected [x, y] or [x, y, z]");
      const int n = int(v.size());
      // The first key decides between two and three numbers and later keys must match, so a track
      // never blends a given z with a filled-in one.
      if (index == 0) t.components = n;
      if (n != t.components)
        throw ContentError(file, path, "expected " + std::to_string(t.components) + " numbers like the first key");
      // With two numbers, z stays 0; `components` tells that it was not given.
      glm::vec4 value(0.f);
      for (int i = 0; i < n; ++i) value[i] = Number(v[i], file, path + "/" + std::to_string(i));
      t.values.push_back(value);
      return;
    }
    // Single numbers are kept in x, with the other components at 0.
    case AnimProperty::Rotation:
    case AnimProperty::Alpha: t.values.emplace_back(Number(v, file, path), 0.f, 0.f, 0.f); return;
    case AnimProperty::Color:
      t.components = 4;
      t.values.push_back(Colour(v, file, path));
      return;
    case AnimProperty::Active:
      if (!v.is_boolean()) throw ContentError(file, path, "expected true or false");
      // Stored as 1 or 0 in x. ReadTrack forces step on these tracks, so a sample is never a value
      // in between.
      t.values.emplace_back(v.get<bool>() ? 1.f : 0.f, 0.f, 0.f, 0.f);
      return;
    case AnimProperty::Sprite:
      if (!v.is_string() || v.get<std::string>().empty()) throw ContentError(file, path, "expected a sprite path");
      // Sprite keys fill `sprites` and leave `values` empty, so they are read through SpriteOf and
      // not through Sample.
      t.sprites.push_back(v.get<std::string>());
      return;
  }
}

// Reads one track in a fixed order: the property must be known before the keys, because it decides
// how each value is read.
AnimTrack ReadTrack(const json& j, const std::string& file, const std::string& path) {
  if (!j.is_object()) throw ContentError(file, path, "expected object");
  AnimTrack t;
  // Checked first, so a misspelt optional key such as "interpolaton" is an error and not silently
  // replaced by the default.
  for (const auto& [key, value] : j.items()) {
    if (key != "path" && key != "property" && key != "interpolation" && key != "keys")
      throw ContentError(file, path + "/" + key, "unknown key");
  }
  if (auto p = j.find("path"); p != j.end()) {
    if (!p->is_string()) throw ContentError(file, path + "/path", "expected string");
    t.path = p->get<std::string>();
  }
  auto prop = j.find("property");
  if (prop == j.end() || !prop->is_string()) throw ContentError(file, path + "/property", "expected a property name");
  bool known = false;
  for (const PropertyName& p : kProperties)
    if (*prop == p.name) {
      t.property = p.property;
      known = true;
    }
  if (!known)
    throw ContentError(file, path + "/property",
                       "unknown property '" + prop->get<std::string>() +
                           "' (position, scale, rotation, color, alpha, sprite, active)");
  if (auto i = j.find("interpolation"); i != j.end()) {
    if (*i == "step") {
      t.step = true;
    } else if (*i != "linear") {
      throw ContentError(file, path + "/interpolation", "expected \"linear\" or \"step\"");
    }
  }
  // These values cannot be blended, so they step even when the file says "linear".
  if (t.property == AnimProperty::Sprite || t.property == AnimProperty::Active) t.step = true;
  auto keys = j.find("keys");
  // At least one key is required because FromJson takes the last time of every track and Sample
  // falls back on the first value.
  if (keys == j.end() || !keys->is_array() || keys->empty())
    throw ContentError(file, path + "/keys", "expected a non-empty array of keys");
  for (std::size_t k = 0; k < keys->size(); ++k) {
    const json& key = (*keys)[k];
    const std::string at = path + "/keys/" + std::to_string(k);
    // Both names present and a size of exactly two together rule out any extra member.
    if (!key.is_object() || !key.contains("time") || !key.contains("value") || key.size() != 2)
      throw ContentError(file, at, "expected {\"time\": t, \"value\": v}");
    const float time = Number(key["time"], file, at + "/time");
    if (!kTimeBounds.Contains(time)) throw ContentError(file, at + "/time", kTimeBounds.OutOfRange(time));
    // Equal times are allowed: two keys at the same moment make the value jump there. Descending
    // ones are refused because KeyAt does a binary search.
    if (!t.times.empty() && time < t.times.back())
      throw ContentError(file, at + "/time", "keys must be in ascending time");
    t.times.push_back(time);
    ReadValue(t, key["value"], k, file, at + "/value");
  }
  // Both caches run parallel to `sprites`, and SpriteOf indexes them with the same key.
  t.loadedSprites.resize(t.sprites.size());
  t.spriteTried.resize(t.sprites.size(), false);
  return t;
}

// The order of the tests matters: is_number is also true for integers, so they are picked out
// first. 3 arrives as an int and 3.0 as a float.
CallArgument ReadArgument(const json& v, const std::string& file, const std::string& path) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number()) return v.get<float>();
  if (v.is_string()) return v.get<std::string>();
  throw ContentError(file, path, "expected an int, float, string or bool");
}

}  // namespace

// Index of the last key at or before `time`, or 0 when `time` lies before the first. With times 0,
// 1, 1, 2 and time 1, upper_bound stops at index 3 and the answer is 2, the later of the equal
// keys.
int AnimTrack::KeyAt(float time) const {
  const auto it = std::upper_bound(times.begin(), times.end(), time);
  return it == times.begin() ? 0 : int(it - times.begin()) - 1;
}

glm::vec4 AnimTrack::Sample(float time) const {
  if (values.empty()) return glm::vec4(0.f);
  const int i = KeyAt(time);
  // Holds the key's value for step tracks, after the last key and before the first one, so nothing
  // is extrapolated.
  if (step || std::size_t(i) + 1 >= values.size() || time <= times[i]) return values[i];
  const float span = times[i + 1] - times[i];
  // Keys at 1 and 3 sampled at 1.5 give f = 0.5 / 2 = 0.25; values 10 and 20 then yield 12.5. The
  // test on the span guards the division.
  const float f = span > 0.f ? (time - times[i]) / span : 1.f;
  // Each component is blended as a plain number, rotation included: halfway from 350 to 10 is 180,
  // not 0.
  return values[i] + (values[i + 1] - values[i]) * f;
}

// Returns null for a key out of range or a sprite that could not be found, so callers must expect
// it.
std::shared_ptr<Sprite> AnimationClip::SpriteOf(const AnimTrack& track, int key) const {
  if (key < 0 || std::size_t(key) >= track.sprites.size()) return nullptr;
  if (!track.spriteTried[key]) {
    // Marked before the attempt, so a missing sprite is looked up and warned about once instead of
    // at each call.
    track.spriteTried[key] = true;
    const std::string& ref = track.sprites[key];
    // A colon separates atlas from sprite: "UI/Main:star" loads the atlas "UI/Main" and asks it
    // for "star". Without one, the whole text is the path of a single sprite.
    const std::size_t colon = ref.find(':');
    if (colon == std::string::npos) {
      track.loadedSprites[key] = Resources::Load<Sprite>(ref);
    } else if (auto atlas = Resources::Load<SpriteAtlas>(ref.substr(0, colon))) {
      track.loadedSprites[key] = atlas->GetSprite(std::string_view(ref).substr(colon + 1));
    }
    if (!track.loadedSprites[key]) LogWarning("Animation '" + path() + "': no sprite '" + ref + "'");
  }
  return track.loadedSprites[key];
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& doc, const std::string& file) {
  if (!doc.is_object()) throw ContentError(file, "", "expected object");
  auto clip = std::make_shared<AnimationClip>();
  for (const auto& [key, value] : doc.items())
    if (key != "length" && key != "tracks" && key != "events") throw ContentError(file, "/" + key, "unknown key");
  float last = 0.f;
  if (auto tracks = doc.find("tracks"); tracks != doc.end()) {
    if (!tracks->is_array()) throw ContentError(file, "/tracks", "expected array");
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      clip->m_tracks.push_back(ReadTrack((*tracks)[i], file, "/tracks/" + std::to_string(i)));
      // Times ascend within a track, so the last key is its latest.
      last = std::max(last, clip->m_tracks.back().times.back());
    }
  }
  if (auto events = doc.find("events"); events != doc.end()) {
    if (!events->is_array()) throw ContentError(file, "/events", "expected array");
    for (std::size_t i = 0; i < events->size(); ++i) {
      const json& e = (*events)[i];
      const std::string at = "/events/" + std::to_string(i);
      if (!e.is_object()) throw ContentError(file, at, "expected object");
      AnimEvent ev;
      for (const auto& [key, value] : e.items()) {
        if (key == "time") {
          ev.time = Number(value, file, at + "/time");
          if (!kTimeBounds.Contains(ev.time)) throw ContentError(file, at + "/time", kTimeBounds.OutOfRange(ev.time));
        } else if (key == "function") {
          if (!value.is_string() || value.get<std::string>().empty())
            throw ContentError(file, at + "/function", "expected a method name");
          ev.function = value.get<std::string>();
        } else if (key == "arg") {
          ev.argument = ReadArgument(value, file, at + "/arg");
        } else {
          throw ContentError(file, at + "/" + key, "unknown key");
        }
      }
      // Members can come in any order, so the required function name can only be checked once all
      // have been read.
      if (ev.function.empty()) throw ContentError(file, at + "/function", "expected a method name");
      last = std::max(last, ev.time);
      clip->m_events.push_back(std::move(ev));
    }
  }
  clip->m_length = last;
  if (auto length = doc.find("length"); length != doc.end()) {
    const float l = Number(*length, file, "/length");
    // The length may exceed the content but not cut it off: with a last key at 1.2, a length of 2
    // is fine and 1 is refused. As `last` starts at 0, negative lengths fail here too.
    if (l < last) throw ContentError(file, "/length", "shorter than the last key or event");
    clip->m_length = l;
  }
  // Unlike keys, events may stand in any order in the file. The stable sort keeps those with equal
  // times in file order.
  std::stable_sort(clip->m_events.begin(), clip->m_events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return clip;
}

// `file` only labels error messages; nothing is read from disk here.
std::shared_ptr<AnimationClip> AnimationClip::FromText(std::string_view text, const std::string& file) {
  return FromJson(ParseJson(text, file), file);
}

// Has to run before clips can be loaded by path through Resources.
void AnimationClip::RegisterLoader() {
  Resources::RegisterLoader<AnimationClip>({".anim.json"}, [](const std::filesystem::path& file, const std::string&) {
    std::ifstream in(file, std::ios::binary);
    // Worked out before the stream is tested, so that read errors and content errors name the file
    // alike.
    const std::string display = Resources::DisplayPath(file);
    if (!in) throw ContentError(display, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return std::shared_ptr<Asset>(FromText(text.str(), display));
  });
}

}  // namespace engine
