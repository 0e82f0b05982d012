#pragma once
// State machines live inside their component entries in scene and template files, in keys
// the generic object loader does not know ("states", "variables", ...). The object loader
// may not hand such entries to StateMachine::Load (LoaderReadsMachineEntries); then readers
// of whole files (the validator, the sample level's test) do it around BuildObjects:
//
//   auto machines = TakeMachineEntries(doc["objects"], "/objects");   // strips the keys
//   auto roots = engine::BuildObjects(doc["objects"], {file}, "/objects");
//   LoadMachineEntries(machines, original["objects"], RootsOf(roots), file);
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace validator {

// Whether the object loader reads state-machine entries itself (then the two steps below
// are not needed, and must not be used: a stripped entry is an empty machine). Needs the
// StateMachine type registered.
bool LoaderReadsMachineEntries();

struct MachineEntry {
  nlohmann::json entry;      // the whole component entry as written
  std::string path;          // its JSON pointer
  std::vector<int> where;    // root index, then child indices down to the object
  int component = 0;         // index in the object's "components"
};

// Takes the machine's keys out of every StateMachine entry in `objects` (a JSON array of
// root objects at `jsonPath`), leaving "type" and "enabled" for the object loader.
std::vector<MachineEntry> TakeMachineEntries(nlohmann::json& objects, const std::string& jsonPath);

// Loads each machine into its built component. `objects` is the array as written (for the
// ids that references name). Throws engine::ContentError naming `file` and the JSON path.
void LoadMachineEntries(const std::vector<MachineEntry>& machines, const nlohmann::json& objects,
                        const std::vector<engine::GameObject*>& roots, const std::string& file);

}  // namespace validator
