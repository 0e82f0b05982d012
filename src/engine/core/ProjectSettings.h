#pragma once
// ProjectSettings.json at the content root: the build's settings, parsed in one place.
//
//   {
//     "packageIdentifier": "com.quillon.puzzle",
//     "scenes": ["Sample", "Welcome"],           // the build's scene list; the first loads at start
//     "tags": ["Untagged", "MainCamera"],         // tags objects may carry
//     "sortingLayers": ["Default"],               // renderer sorting layers, back to front
//     "physics": { "layers": ["Default"], "fixedStep": 0.02 },   // layer names by index (<= 32)
//     "dragThreshold": 10,                        // pixels
//     "inputAxes": { "Horizontal": {"negative": ["LeftArrow", "A"], "positive": ["RightArrow", "D"]} }
//   }
// Input axes replace or add virtual axes of Input (key names as KeyCode enumerators); Boot
// applies them.
// Every key is optional. Sections other packages own (input axes, collision matrix) stay
// readable through raw().
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct InputAxisSetting {
  std::string name;
  std::vector<std::string> negative;  // KeyCode names, checked when parsed
  std::vector<std::string> positive;
};

struct ProjectSettingsData {
  std::string packageIdentifier = "com.quillon.puzzle";
  std::vector<std::string> scenes;
  std::vector<std::string> tags{"Untagged", "MainCamera"};
  std::vector<std::string> sortingLayers{"Default"};
  std::vector<std::string> layers{"Default"};
  float fixedStep = 0.02f;
  float dragThreshold = 10.f;
  std::vector<InputAxisSetting> inputAxes;
};

class ProjectSettings {
public:
  // Reads <contentRoot>/ProjectSettings.json. Throws ContentError naming the file and the
  // JSON path on a bad value; a missing file gives the defaults (logged).
  static void Load(const std::string& contentRoot);
  static void LoadFromText(std::string_view text, const std::string& file);

  static const ProjectSettingsData& data();
  static const nlohmann::json& raw();

  static bool HasTag(std::string_view tag);
  // Layer index by name, -1 when unknown (LayerMask.NameToLayer).
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Sorting layer position (back to front), -1 when unknown.
  static int SortingLayerIndex(std::string_view name);
  static int BuildIndexOf(std::string_view scene);
  // Installs the input axes into Input.
  static void ApplyInputAxes();

  static void Reset();
};

}  // namespace engine
