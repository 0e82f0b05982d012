/*
 * Carries state-machine data around an object loader that does not read it. TakeMachineEntries
 * walks the JSON objects depth first, copies each StateMachine entry aside with its path and
 * position, and leaves a bare entry for the loader to build. Once the tree is built,
 * LoadMachineEntries walks JSON and tree side by side to map file ids to objects, finds each
 * component again by its recorded position and hands it the saved entry. Both steps rely on built
 * roots, children and components keeping the order they have in the JSON.
 */
#include "tools/validator/SceneMachines.h"

#include <map>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "fsm/StateMachine.h"

namespace validator {
namespace {

void Take(nlohmann::json& object, const std::string& path, std::vector<int> where, std::vector<MachineEntry>& out) {
  if (!object.is_object()) return;
  if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
    for (std::size_t i = 0; i < comps->size(); ++i) {
      nlohmann::json& c = (*comps)[i];
      if (!c.is_object() || c.value("type", "") != "StateMachine") continue;
      // The copy must be made before the entry is overwritten below, because c refers into the
      // document itself.
      out.push_back(MachineEntry{c, path + "/components/" + std::to_string(i), where, int(i)});
      nlohmann::json kept = nlohmann::json::object();
      for (const char* key : {"type", "enabled"})
        if (c.contains(key)) kept[key] = c[key];
      c = std::move(kept);
    }
  }
  if (auto kids = object.find("children"); kids != object.end() && kids->is_array())
    for (std::size_t i = 0; i < kids->size(); ++i) {
      // Each child gets its own copy of the index path, so siblings do not disturb each other: {0,
      // 2} is the third child of the first root.
      std::vector<int> below = where;
      below.push_back(int(i));
      Take((*kids)[i], path + "/children/" + std::to_string(i), below, out);
    }
}

// Object ids of the file mapped to the built objects, walking the JSON and the tree together.
void MapIds(const nlohmann::json& object, engine::GameObject& go, std::map<int, engine::GameObject*>& ids) {
  if (auto id = object.find("id"); id != object.end() && id->is_number_integer()) ids[id->get<int>()] = &go;
  if (auto kids = object.find("children"); kids != object.end() && kids->is_array())
    for (std::size_t i = 0; i < kids->size() && int(i) < go.transform()->childCount(); ++i)
      MapIds((*kids)[i], *go.transform()->GetChild(int(i))->gameObject(), ids);
}

// Counts n down over the components other than the transform, which has no entry in "components":
// for a transform, A and B, n = 1 gives B. Answers null when the object has too few.
engine::Component* NthEntryComponent(engine::GameObject& go, int n) {
  for (const auto& c : go.components()) {
    if (dynamic_cast<engine::Transform*>(c.get())) continue;
    if (n-- == 0) return c.get();
  }
  return nullptr;
}

}  // namespace

bool LoaderReadsMachineEntries() {
  static const nlohmann::json probe = nlohmann::json::parse(
      R"([{"components": [{"type": "StateMachine", "states": [{"name": "A"}]}]}])");
  try {
    engine::BuildObjects(probe, engine::ReadOptions{"probe"}, "");
    return true;
  } catch (const engine::ContentError&) {
    return false;
  }
}

std::vector<MachineEntry> TakeMachineEntries(nlohmann::json& objects, const std::string& jsonPath) {
  std::vector<MachineEntry> out;
  if (!objects.is_array()) return out;
  for (std::size_t i = 0; i < objects.size(); ++i) Take(objects[i], jsonPath + "/" + std::to_string(i), {int(i)}, out);
  return out;
}

void LoadMachineEntries(const std::vector<MachineEntry>& machines, const nlohmann::json& objects,
                        const std::vector<engine::GameObject*>& roots, const std::string& file) {
  // The map is filled from all roots before the first machine loads, so a machine may refer to an
  // object that stands later in the file.
  std::map<int, engine::GameObject*> ids;
  for (std::size_t i = 0; i < roots.size() && i < objects.size(); ++i) MapIds(objects[i], *roots[i], ids);

  // Turns {"ref": 7} into object 7, and with a "component" key into that object's first component
  // of the named type or one derived from it. A malformed reference or unknown id gives null; an
  // unknown type name throws.
  const auto resolve = [&](const nlohmann::json& ref, const std::string& path) -> engine::Object* {
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_number_integer()) return nullptr;
    auto it = ids.find(ref["ref"].get<int>());
    if (it == ids.end()) return nullptr;
    if (!ref.contains("component")) return it->second;
    const engine::TypeRegistry& reg = engine::TypeRegistry::Instance();
    const engine::TypeInfo* wanted = ref["component"].is_string() ? reg.Find(ref["component"].get<std::string>()) : nullptr;
    if (!wanted) throw engine::ContentError(file, path + "/component", "unknown component type");
    for (const auto& c : it->second->components())
      if (const engine::TypeInfo* t = reg.FindFor(*c); t && reg.IsA(*t, wanted->type)) return c.get();
    return nullptr;
  };

  for (const MachineEntry& m : machines) {
    engine::GameObject* go = m.where.empty() || std::size_t(m.where[0]) >= roots.size() ? nullptr : roots[m.where[0]];
    for (std::size_t k = 1; go && k < m.where.size(); ++k) {
      engine::Transform* child = m.where[k] < go->transform()->childCount() ? go->transform()->GetChild(m.where[k]) : nullptr;
      go = child ? child->gameObject() : nullptr;
    }
    auto* machine = go ? dynamic_cast<fsm::StateMachine*>(NthEntryComponent(*go, m.component)) : nullptr;
    if (!machine) throw engine::ContentError(file, m.path, "the state machine's component was not built");
    machine->Load(m.entry, fsm::FsmReadContext{file, m.path, resolve, {}});
  }
}

}  // namespace validator
