/*
 * Parses the settings JSON into a fresh ProjectSettingsData and stores it with the raw document in
 * one process-wide state only once the whole text has passed, so a ContentError leaves the
 * previous settings in force. The lookups scan those lists and answer positions, which means the
 * order of names in the JSON gives layers, sorting layers and scenes their numbers. Loading does
 * not touch Input: ApplyInputAxes is a separate step to run after it.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kProjectSettingsReset = RegisterReset("engine::ProjectSettings", ResetStage::Engine, &ProjectSettings::Reset, 9);

namespace {

// Both members describe the same document, so LoadFromText and Reset replace them together.
struct SettingsState {
  ProjectSettingsData data;
  nlohmann::json raw = nlohmann::json::object();
};

// Built on first use, so a call made during static initialization already finds the defaults.
SettingsState& TheSettings() {
  static SettingsState s;
  return s;
}

const char* kFile = "ProjectSettings.json";

// One element of the wrong type rejects the whole list, and its index goes into the error path:
// "/tags/2" for the third tag. An empty array is valid and gives an empty list.
std::vector<std::string> StringList(const nlohmann::json& v, const std::string& path) {
  if (!v.is_array()) throw ContentError(kFile, path, "expected array");
  std::vector<std::string> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) throw ContentError(kFile, path + "/" + std::to_string(i), "expected string");
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

float PositiveNumber(const nlohmann::json& v, const std::string& path) {
  if (!v.is_number()) throw ContentError(kFile, path, "expected number");
  const float f = v.get<float>();
  // Tested after narrowing to float, so a tiny number such as 1e-60, which becomes 0, is refused
  // too.
  if (!(f > 0.f)) throw ContentError(kFile, path, "expected a number above 0");
  return f;
}

}  // namespace

void ProjectSettings::LoadFromText(std::string_view text, const std::string& file) {
  nlohmann::json doc = ParseJson(text, file);
  if (!doc.is_object()) throw ContentError(file, "", "expected object");
  // Starts out with the defaults: an absent key keeps its default, while a present list replaces
  // the default one entirely instead of adding to it.
  ProjectSettingsData d;
  if (auto it = doc.find("packageIdentifier"); it != doc.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      throw ContentError(file, "/packageIdentifier", "expected a non-empty string");
    d.packageIdentifier = it->get<std::string>();
  }
  if (auto it = doc.find("scenes"); it != doc.end()) d.scenes = StringList(*it, "/scenes");
  // A missing builtin goes to the front, MainCamera before Untagged, so ["Enemy"] becomes
  // ["Untagged", "MainCamera", "Enemy"]. A builtin the file already lists keeps its place.
  if (auto it = doc.find("tags"); it != doc.end()) {
    d.tags = StringList(*it, "/tags");
    // The engine's own tags are always there.
    for (const char* builtin : {"MainCamera", "Untagged"})
      if (std::find(d.tags.begin(), d.tags.end(), builtin) == d.tags.end()) d.tags.insert(d.tags.begin(), builtin);
  }
  if (auto it = doc.find("sortingLayers"); it != doc.end()) d.sortingLayers = StringList(*it, "/sortingLayers");
  if (auto it = doc.find("physics"); it != doc.end()) {
    if (!it->is_object()) throw ContentError(file, "/physics", "expected object");
    if (auto l = it->find("layers"); l != it->end()) {
      d.layers = StringList(*l, "/physics/layers");
      if (d.layers.size() > 32) throw ContentError(file, "/physics/layers", "at most 32 layers");
    }
    if (auto f = it->find("fixedStep"); f != it->end()) d.fixedStep = PositiveNumber(*f, "/physics/fixedStep");
  }
  if (auto it = doc.find("dragThreshold"); it != doc.end()) {
    // Zero is allowed here, unlike for fixedStep.
    if (!it->is_number() || it->get<float>() < 0.f) throw ContentError(file, "/dragThreshold", "expected a number >= 0");
    d.dragThreshold = it->get<float>();
  }
  if (auto it = doc.find("inputAxes"); it != doc.end()) {
    if (!it->is_object()) throw ContentError(file, "/inputAxes", "expected object");
    // The default nlohmann object is sorted by key, so axes are stored in name order, not in file
    // order.
    for (const auto& [name, axis] : it->items()) {
      const std::string path = "/inputAxes/" + name;
      if (!axis.is_object()) throw ContentError(file, path, "expected object");
      // Either side may be left out and then stays empty, but a key other than the two sides is an
      // error.
      InputAxisSetting setting{name, {}, {}};
      for (const auto& [side, keys] : axis.items()) {
        if (side != "negative" && side != "positive") throw ContentError(file, path + "/" + side, "unknown key");
        std::vector<std::string> names = StringList(keys, path + "/" + side);
        // Names are checked now because ApplyInputAxes dereferences the result of KeyFromName
        // without testing it.
        for (std::size_t i = 0; i < names.size(); ++i)
          if (!KeyFromName(names[i]))
            throw ContentError(file, path + "/" + side + "/" + std::to_string(i), "unknown key '" + names[i] + "'");
        (side == "negative" ? setting.negative : setting.positive) = std::move(names);
      }
      d.inputAxes.push_back(std::move(setting));
    }
  }
  TheSettings().data = std::move(d);
  TheSettings().raw = std::move(doc);
}

void ProjectSettings::Load(const std::string& contentRoot) {
  const std::filesystem::path path = std::filesystem::path(contentRoot) / kFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::string message(kFile);
    message.append(" not found under '").append(contentRoot).append("'; using defaults");
    LogWarning(message);
    // Drops what an earlier load left behind; otherwise a missing file would keep the previous
    // settings.
    Reset();
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  LoadFromText(text.str(), kFile);
}

// The reference names the one static state, so it outlives a later load or Reset and then shows
// the new values. References to elements inside its lists do not survive that.
const ProjectSettingsData& ProjectSettings::data() { return TheSettings().data; }
const nlohmann::json& ProjectSettings::raw() { return TheSettings().raw; }

bool ProjectSettings::HasTag(std::string_view tag) {
  const auto& tags = TheSettings().data.tags;
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The match is exact, including case, and the first one wins when a name occurs twice.
int ProjectSettings::NameToLayer(std::string_view name) {
  const auto& layers = TheSettings().data.layers;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return int(i);
  return -1;
}

// Takes any int: an index below 0 or past the end gives an empty string, so the -1 of NameToLayer
// may be passed straight in.
std::string ProjectSettings::LayerToName(int layer) {
  const auto& layers = TheSettings().data.layers;
  return layer >= 0 && std::size_t(layer) < layers.size() ? layers[layer] : std::string();
}

int ProjectSettings::SortingLayerIndex(std::string_view name) {
  const auto& layers = TheSettings().data.sortingLayers;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return int(i);
  return -1;
}

// The build index is the position in "scenes", so inserting a scene shifts the index of those
// after it.
int ProjectSettings::BuildIndexOf(std::string_view scene) {
  const auto& scenes = TheSettings().data.scenes;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == scene) return int(i);
  return -1;
}

void ProjectSettings::ApplyInputAxes() {
  // Sets the listed axes only; an axis from an earlier load that is no longer listed is not
  // removed here.
  for (const InputAxisSetting& axis : TheSettings().data.inputAxes) {
    std::vector<KeyCode> negative, positive;
    for (const std::string& k : axis.negative) negative.push_back(*KeyFromName(k));
    for (const std::string& k : axis.positive) positive.push_back(*KeyFromName(k));
    Input::SetAxis(axis.name, std::move(negative), std::move(positive));
  }
}

void ProjectSettings::Reset() {
  TheSettings().data = ProjectSettingsData{};
  TheSettings().raw = nlohmann::json::object();
}

}  // namespace engine
