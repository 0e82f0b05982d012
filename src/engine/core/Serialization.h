#pragma once
// JSON forms of fields and object trees (scenes, templates, clones, config records).
//
// Field values (strict: a value of another JSON type is an error naming file and path):
//   bool, int, float/double   JSON bool / integer / number (an int field refuses 1.5)
//   std::string               string
//   glm::vec2/3/4             [x, y] / [x, y, z] (also [x, y], z kept) / [r, g, b, a];
//                             a vec4 also takes "#RRGGBB" or "#RRGGBBAA"
//   enum                      its name ("FixWidth") or its integer value
//   Ref<T>                    {"ref": id} or {"ref": id, "component": "Type"}, or null;
//                             id is an object's "id" in the same file
//   AssetRef<T>               resource path string ("Audio/click"), or null / ""
//   PersistentCall            {"target": <ref>, "method": "Name", "arg": 1 | 1.5 | "s" | true}
//   PersistentEvent           [ <persistent call>, ... ]
//   std::vector<T>            [ ... ];  std::map<string, T>: { "key": ..., ... }
//   std::optional<T>          the value, or null
//   record                    { field: value, ... }
// Unknown keys are errors (they are nearly always typos); omitted keys keep their defaults.
//
// Objects: { "id": 1, "name": "Door", "tag": "Untagged", "layer": 0 | "Default",
//            "active": true, "transform": {"position": [0,0,0], "rotation": 0, "scale": [1,1,1]}
//            (or "rect": {...} for a RectTransform), "components": [ {"type": "Camera", ...} ],
//            "children": [ ... ] }
// Scene file: {"objects": [ root objects ]}. Template file: one root object.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"

namespace engine {

class Component;
class GameObject;

struct ReadOptions {
  std::string file;           // named in errors
  bool allowHandles = false;  // clones may point outside their tree: {"handle": [i, g]}
};

// Builds detached object trees (no Awake yet). Throws ContentError.
std::vector<std::unique_ptr<GameObject>> BuildObjects(const nlohmann::json& objects,
                                                      const ReadOptions& options,
                                                      const std::string& jsonPath);
std::unique_ptr<GameObject> BuildObject(const nlohmann::json& object, const ReadOptions& options,
                                        const std::string& jsonPath);

// Writes an object tree. Objects get ids in depth-first order from 1; references to objects
// outside the tree are written as {"handle": [index, generation]} (only clones read those).
nlohmann::json WriteObject(const GameObject& root);

// Records (config assets, nested values) through their Describe.
void ReadRecordFields(const RecordField& record, const nlohmann::json& value, const ReadOptions& options,
                      const std::string& jsonPath);
void WriteRecordFields(const RecordField& record, nlohmann::json& out);

template <class T> void ReadRecord(T& record, const nlohmann::json& value, const ReadOptions& options,
                                   const std::string& jsonPath = "") {
  ReadRecordFields(std::get<RecordField>(MakeFieldRef(record).v), value, options, jsonPath);
}
template <class T> void WriteRecord(T& record, nlohmann::json& out) {
  WriteRecordFields(std::get<RecordField>(MakeFieldRef(record).v), out);
}

// Every resource path a component's fields name, with the field's path ("icons/2"), so that
// the content validator can check each one exists (Resources::Exists(type, path)).
struct ResourceUse {
  std::type_index type;
  std::string path;
  std::string field;
};
std::vector<ResourceUse> CollectResourcePaths(Component& component);

// Parses JSON text; malformed text is a ContentError naming the file (and the byte offset).
nlohmann::json ParseJson(std::string_view text, const std::string& file);

}  // namespace engine
