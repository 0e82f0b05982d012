/*
 * Keeps the scenes in one process-wide state and replaces the active one when a load succeeds. A
 * load reads the text, builds detached root objects and then either switches at once or parks the
 * finished roots until ApplyPendingLoad picks them up. A Scene handle holds only an id that
 * SceneStore::Get looks up on each use, so a handle may outlive its scene and then reads as
 * invalid. Root objects are owned by their SceneData and change hands through AttachRoot and
 * DetachRoot.
 */
#include "engine/core/Scene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/CallbackList.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Serialization.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/SceneStore.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// The roots are already built when a load is parked, so whoever asked for it has had any content
// error by then and only the switch is left to do.
struct PendingLoad {
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;
};

struct SceneState {
  std::vector<std::unique_ptr<SceneData>> scenes;
  // Ids start at 1 because 0 stands for "no scene" throughout, and they are not reused.
  int nextId = 1;
  int activeId = 0;
  int persistentId = 0;
  CallbackList<Scene, Scene> listeners;
  // One slot only: a newer request replaces the waiting one along with its built roots.
  std::unique_ptr<PendingLoad> pending;
  int switching = 0;  // a switch is running: loads requested meanwhile wait for it
};

// Never destroyed: at exit, scenes go through Engine::Shutdown (with callbacks) or not at all,
// never through static destructors running in an unknown order.
SceneState& TheSceneState() {
  static SceneState* state = new SceneState;
  return *state;
}

// The returned reference stays good while more scenes are added, because the vector holds pointers
// and only those move when it grows. It ends when the scene is removed.
SceneData& NewScene(std::string name) {
  SceneState& s = TheSceneState();
  auto data = std::make_unique<SceneData>();
  data->id = s.nextId++;
  data->name = std::move(name);
  data->buildIndex = ProjectSettings::BuildIndexOf(data->name);
  s.scenes.push_back(std::move(data));
  return *s.scenes.back();
}

void DestroyRoots(SceneData& scene) {
  // Callbacks first for every root (they may still look at each other), then the memory.
  std::vector<Ref<GameObject>> roots;
  // Weak references, since a callback of one root may destroy another; that one then reads as null
  // and is skipped.
  for (const auto& r : scene.roots) roots.emplace_back(r.get());
  for (const Ref<GameObject>& r : roots)
    if (GameObject* go = r.get()) LifecycleAccess::RunDestroyCallbacks(*go);
  // Objects created by those callbacks in this scene go as well.
  while (!scene.roots.empty()) {
    // The root leaves the list before its callbacks run, so a callback that changes the list does
    // not disturb the object in hand. The loop tests the list afresh each round and so reaches
    // roots added meanwhile.
    std::unique_ptr<GameObject> go = std::move(scene.roots.back());
    scene.roots.pop_back();
    LifecycleAccess::RunDestroyCallbacks(*go);
  }
}

void RemoveScene(int id) {
  SceneState& s = TheSceneState();
  for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it)
    if ((*it)->id == id) {
      s.scenes.erase(it);
      return;
    }
}

// Exceptions are caught around each single listener, so one that fails does not keep the rest from
// hearing of the change or stop the switch halfway.
void Notify(Scene previous, Scene next) {
  TheSceneState().listeners.ForEach([&](const std::function<void(Scene, Scene)>& fn) {
    try {
      fn(previous, next);
    } catch (const ContentError& e) {
      Engine::ReportContentError(e.what());
    } catch (const std::exception& e) {
      LogError(std::string("activeSceneChanged listener failed: ") + e.what());
    }
  });
}

// The order matters: the old objects go while their scene is still the active one, then the new
// scene becomes active, and only then do its objects wake up. On a first load with no scene yet,
// ActiveId makes "Untitled" as id 1, the loaded scene gets id 2, listeners hear (1, 2) and scene 1
// is removed.
void Switch(std::string name, std::vector<std::unique_ptr<GameObject>> roots) {
  SceneState& s = TheSceneState();
  ++s.switching;
  const Scene previous(SceneStore::ActiveId());
  int unloaded = 0;
  // The persistent scene is spared even if it is the active one; unloaded then stays 0 and nothing
  // is removed at the end.
  if (SceneData* old = SceneStore::Get(previous.handle()); old && old->id != s.persistentId) {
    DestroyRoots(*old);
    old->loaded = false;  // kept until the listeners heard of it, so its name still reads
    unloaded = old->id;
  }
  SceneData& scene = NewScene(std::move(name));
  s.activeId = scene.id;
  std::vector<Ref<GameObject>> attached;
  // All roots are attached before the first one is activated, so code that runs on waking finds
  // its sibling roots in the scene. A root destroyed by an earlier one's wake-up reads as null
  // below.
  for (auto& root : roots) attached.emplace_back(SceneStore::AttachRoot(scene.id, std::move(root)));
  for (const Ref<GameObject>& r : attached)
    if (GameObject* go = r.get())
      LifecycleAccess::SetHierarchyActive(*go, LifecycleAccess::ComputeHierarchyActive(*go));
  LogInfo("Scene '" + scene.name + "' loaded");
  Notify(previous, Scene(scene.id));
  if (unloaded) RemoveScene(unloaded);
  --s.switching;
}

// A switch, then the loads its new scene asked for while waking up (a launch scene that sends
// the player on), in order, so that listeners hear of every scene in the order they became
// active. A scene that keeps asking is cut off after a few rounds; its last request waits
// for the next frame.
void SwitchAndFollow(std::string name, std::vector<std::unique_ptr<GameObject>> roots) {
  SceneState& s = TheSceneState();
  Switch(std::move(name), std::move(roots));
  // Up to eight follow-ups, so at most nine switches in one call. The request is moved out of the
  // slot before its switch runs, which leaves the slot free for what that scene asks for in turn.
  for (int round = 0; round < 8 && s.pending; ++round) {
    std::unique_ptr<PendingLoad> next = std::move(s.pending);
    Switch(std::move(next->name), std::move(next->roots));
  }
}

// A name must be a single path component: "Level1" gives "Scenes/Level1.scene.json", while "a/b"
// is refused. The display path is set before the check so that errors can name it, and LoadScene
// passes it on as the file name for build errors.
std::string ReadSceneFile(std::string_view name, std::string& display) {
  display = "Scenes/" + std::string(name) + ".scene.json";
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos)
    throw ContentError(display, "", "invalid scene name");
  const std::filesystem::path file = std::filesystem::path(Resources::contentRoot()) / display;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(display, "", "scene not found");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The document has to stay alive until BuildObjects returns, as the builder keeps pointers into
// it. A top-level key other than "objects" is an error, so a misspelt key is reported and not
// silently ignored.
std::vector<std::unique_ptr<GameObject>> BuildScene(std::string_view text, const std::string& file) {
  nlohmann::json doc = ParseJson(text, file);
  if (!doc.is_object()) throw ContentError(file, "", "expected object");
  for (const auto& [key, value] : doc.items())
    if (key != "objects") throw ContentError(file, "/" + key, "unknown key");
  if (!doc.contains("objects")) throw ContentError(file, "/objects", "missing");
  return BuildObjects(doc["objects"], ReadOptions{file}, "/objects");
}

// Building comes first, so a content error leaves both the current scene and a waiting load
// untouched. An empty answer means the scene was built; when the load is parked, the switch itself
// is still to come.
std::string Load(std::string_view name, std::string_view text, const std::string& file) {
  try {
    std::vector<std::unique_ptr<GameObject>> roots = BuildScene(text, file);
    SceneState& s = TheSceneState();
    if (Engine::inUpdatePasses() || s.switching > 0) {
      s.pending = std::make_unique<PendingLoad>(PendingLoad{std::string(name), std::move(roots)});
    } else {
      SwitchAndFollow(std::string(name), std::move(roots));
    }
    return {};
  } catch (const ContentError& e) {
    LogError(e.what());
    return e.what();
  }
}

}  // namespace

// --- SceneStore ------------------------------------------------------------------------------

SceneData* SceneStore::Get(int id) {
  if (id == 0) return nullptr;
  for (auto& s : TheSceneState().scenes)
    if (s->id == id) return s.get();
  return nullptr;
}

// Not a plain getter: if the active scene is missing, an empty one is created and made active, so
// callers get an id that Get can find.
int SceneStore::ActiveId() {
  SceneState& s = TheSceneState();
  if (!Get(s.activeId)) s.activeId = NewScene("Untitled").id;
  return s.activeId;
}

int SceneStore::PersistentId() {
  SceneState& s = TheSceneState();
  if (!Get(s.persistentId)) {
    SceneData& d = NewScene("DontDestroyOnLoad");
    // Overrides the index NewScene looked up by name, so this scene does not count as one from the
    // project's list.
    d.buildIndex = -1;
    s.persistentId = d.id;
  }
  return s.persistentId;
}

// Takes ownership and returns the raw pointer; go must not be null. An unknown scene id falls back
// to the active scene. With three roots, index 1 inserts before the second, while -1 or 3 appends.
GameObject* SceneStore::AttachRoot(int sceneId, std::unique_ptr<GameObject> go, int index) {
  SceneData* scene = Get(sceneId);
  if (!scene) scene = Get(ActiveId());
  GameObject* raw = go.get();
  raw->m_sceneId = scene->id;
  if (index < 0 || index >= int(scene->roots.size()))
    scene->roots.push_back(std::move(go));
  else
    scene->roots.insert(scene->roots.begin() + index, std::move(go));
  return raw;
}

// Hands ownership to the caller, or returns null if the object is not itself a root of its scene,
// as with a child. The scene id is set to 0 until AttachRoot gives it a new one.
std::unique_ptr<GameObject> SceneStore::DetachRoot(GameObject& go) {
  SceneData* scene = Get(go.scene().handle());
  if (!scene) return nullptr;
  for (auto it = scene->roots.begin(); it != scene->roots.end(); ++it) {
    if (it->get() != &go) continue;
    std::unique_ptr<GameObject> owned = std::move(*it);
    scene->roots.erase(it);
    go.m_sceneId = 0;
    return owned;
  }
  return nullptr;
}

// During a switch this leaves out the old scene, which is still stored but already marked as not
// loaded.
std::vector<SceneData*> SceneStore::Loaded() {
  std::vector<SceneData*> out;
  for (auto& s : TheSceneState().scenes)
    if (s->loaded) out.push_back(s.get());
  return out;
}

// --- Scene -----------------------------------------------------------------------------------

bool Scene::IsValid() const { return SceneStore::Get(m_id) != nullptr; }
bool Scene::isLoaded() const {
  const SceneData* d = SceneStore::Get(m_id);
  return d && d->loaded;
}
// The reference points into the scene's data and ends with it, so copy the name to keep it across
// a load. The static empty string gives invalid handles something lasting to refer to.
const std::string& Scene::name() const {
  static const std::string kNone;
  const SceneData* d = SceneStore::Get(m_id);
  return d ? d->name : kNone;
}
int Scene::buildIndex() const {
  const SceneData* d = SceneStore::Get(m_id);
  return d ? d->buildIndex : -1;
}
int Scene::rootCount() const {
  const SceneData* d = SceneStore::Get(m_id);
  return d ? int(d->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (const SceneData* d = SceneStore::Get(m_id))
    for (const auto& r : d->roots) out.push_back(r.get());
  return out;
}

// --- SceneManager ----------------------------------------------------------------------------

std::string SceneManager::LoadScene(std::string_view name) {
  std::string display;
  std::string text;
  try {
    text = ReadSceneFile(name, display);
  } catch (const ContentError& e) {
    LogError(e.what());
    return e.what();
  }
  return Load(name, text, display);
}

std::string SceneManager::LoadSceneFromText(std::string_view name, std::string_view jsonText, std::string_view file) {
  return Load(name, jsonText, std::string(file));
}

std::string SceneManager::CheckScene(std::string_view name) {
  try {
    std::string display;
    const std::string text = ReadSceneFile(name, display);
    // The built roots are a temporary that is dropped right here; they were never attached to a
    // scene.
    BuildScene(text, display);
    return {};
  } catch (const ContentError& e) {
    return e.what();
  }
}

Scene SceneManager::GetActiveScene() { return Scene(SceneStore::ActiveId()); }

// Names need not be unique: the scene created first wins.
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : TheSceneState().scenes)
    if (s->name == name) return Scene(s->id);
  return Scene();
}

Scene SceneManager::persistentScene() { return Scene(SceneStore::PersistentId()); }

std::vector<Scene> SceneManager::loadedScenes() {
  std::vector<Scene> out;
  for (SceneData* d : SceneStore::Loaded()) out.emplace_back(d->id);
  return out;
}

// Unlike a load, this leaves the previous active scene and its objects in place and does not tell
// the listeners.
Scene SceneManager::CreateScene(std::string name) {
  SceneData& d = NewScene(std::move(name));
  TheSceneState().activeId = d.id;
  return Scene(d.id);
}

std::uint64_t SceneManager::SubscribeActiveSceneChanged(ActiveSceneChanged listener) {
  return TheSceneState().listeners.Add(std::move(listener));
}

void SceneManager::UnsubscribeActiveSceneChanged(std::uint64_t id) {
  TheSceneState().listeners.Remove(id);
}

bool SceneManager::HasPendingLoad() { return TheSceneState().pending != nullptr; }

void SceneManager::ApplyPendingLoad() {
  SceneState& s = TheSceneState();
  if (!s.pending) return;
  std::unique_ptr<PendingLoad> p = std::move(s.pending);
  SwitchAndFollow(std::move(p->name), std::move(p->roots));
}

// nextId keeps counting, so a handle from before the reset reads as invalid and cannot name a
// later scene.
void SceneManager::Reset() {
  SceneState& s = TheSceneState();
  s.pending.reset();
  for (auto& scene : s.scenes) DestroyRoots(*scene);
  s.scenes.clear();
  s.activeId = 0;
  s.persistentId = 0;
  s.listeners.Clear();
}

// The whole tree moves, since only roots are owned by a scene. A root already in the persistent
// scene returns early and keeps its place in the root order.
void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform()->root();
  GameObject* rootObject = root->gameObject();
  if (rootObject->scene().handle() == SceneStore::PersistentId()) return;
  const int persistent = SceneStore::PersistentId();
  std::unique_ptr<GameObject> owned = SceneStore::DetachRoot(*rootObject);
  // Reached when the root is held outside any scene, such as a tree still being built; it is left
  // where it is.
  if (!owned) {
    LogError("DontDestroyOnLoad: '" + rootObject->name() + "' belongs to no scene");
    return;
  }
  SceneStore::AttachRoot(persistent, std::move(owned));
}

}  // namespace engine
