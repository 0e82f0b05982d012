#pragma once
// The content validator: loads every scene, template, animation clip, atlas, config asset
// and table of a built content root and reports each fault it finds with the file, the
// JSON path of the offending value and what is wrong.
//
// What it checks beyond a plain load:
//   - resource fields (sprites, clips, templates, sounds) name resources that load;
//   - persistent calls and CallMethod actions name a bindable method of their target;
//   - animators: default and next states exist; clips' events have a receiver and their
//     tracks' objects exist below the animator; sprite keys load;
//   - state machines: events their actions send to themselves are declared, resource
//     parameters load, child paths exist, animator states played exist on the animator
//     (start states and transition targets are checked by reading the machine); item ids
//     that pick-up and delete actions name exist in the item table;
//   - tables: level chain and order, each level's scene, card, tip and answers; every level's
//     pieces (goal line, two answer pages with pictures, an achievement, a walkthrough); item ids,
//     combination rows and drag templates; achievement levels (by number) and pictures;
//     channel hooks.
// A file that fails to load yields one finding (the first fault in it); its deeper checks
// are skipped.
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}
namespace Zarn {
struct LevelVo;
struct AnswerVo;
struct AchievementVo;
}  // namespace Zarn

namespace validator {

struct Finding {
  std::string file;  // relative to the content root, '/' separators
  std::string path;  // JSON pointer of the offending value ("" for the whole file)
  std::string message;

  // "Scenes/L1.scene.json: /objects/0/components/1/sprite: no sprite 'Props/lamp'"
  std::string ToString() const;
  friend bool operator==(const Finding&, const Finding&) = default;
};

// Every type content may name, with the resource loaders, on the engine's registries
// (no frame hooks). Safe to call more than once.
void RegisterContentTypes();

class ContentValidator {
public:
  explicit ContentValidator(std::string contentRoot);

  // Every check over the whole root. Answers the findings, in file order.
  const std::vector<Finding>& Run();

  // Single checks (Run calls them all); settings and types must be in place (Prepare).
  bool Prepare();
  void CheckScene(const std::string& name);     // Scenes/<name>.scene.json
  void CheckTemplate(const std::string& path);  // Resources/<path>.prefab.json
  void CheckClip(const std::string& path);      // Resources/<path>.anim.json
  void CheckTables();

  const std::vector<Finding>& findings() const { return m_findings; }
  void Add(std::string file, std::string path, std::string message);

  // Checks a built object tree whose root lies at `jsonPath` of `file`.
  void CheckTree(engine::GameObject& root, const std::string& file, const std::string& jsonPath);
  // Loads a resource of a type by path once; a missing or malformed one is a finding at
  // (file, path). `kind` is the type's word in messages ("sprite").
  bool CheckResource(const std::string& file, const std::string& path, std::type_index type,
                     const std::string& resource);

  // The ids of the item table (Configs/BagItemCfg), read once; null when the table is
  // missing or does not read (CheckTables reports that).
  const std::set<int>* ItemIds();

private:
  void CheckLevelPieces(const std::vector<Zarn::LevelVo>& levels, const std::vector<Zarn::AnswerVo>* answers,
                        const std::vector<Zarn::AchievementVo>* achievements);
  void CheckComponents(engine::GameObject& go, const std::string& file, const std::string& path);

  std::string m_root;
  std::vector<Finding> m_findings;
  std::set<std::pair<std::string, std::string>> m_loadedResources;  // (type, path) seen good
  std::set<std::string> m_reportedFiles;                            // bad resource files
  bool m_itemIdsRead = false;
  std::optional<std::set<int>> m_itemIds;  // the item table's ids, once read (none: unreadable)
};

}  // namespace validator
