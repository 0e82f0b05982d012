#pragma once
// Scenes and the scene manager.
//
// A Scene is a small value handle; the scene's data (name, root objects) lives in the
// SceneManager. Besides the scenes loaded from content there is always an active scene
// (an empty "Untitled" one before the first load) and, once something is kept across loads,
// the persistent scene "DontDestroyOnLoad".
//
// LoadScene(name) reads Scenes/<name>.scene.json below the content root and builds the whole
// tree detached first: on any content error nothing changes (the error is answered and
// logged). A good load then switches in single mode: the old active scene's objects are
// destroyed (persistent ones stay), the new roots are attached and activated (Awake,
// OnEnable), the new scene becomes active, and activeSceneChanged listeners are told once.
// Called outside the frame's update passes (start-up, tests) the switch happens at once;
// called from inside them (a button handler, a routine) it happens after the LateUpdate pass,
// together with the frame's deferred destroys, so that no running component is destroyed
// under its own feet.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
  Scene() = default;
  explicit Scene(int id) : m_id(id) {}

  int handle() const { return m_id; }
  bool IsValid() const;
  bool isLoaded() const;
  const std::string& name() const;  // "" for an invalid scene
  int buildIndex() const;           // index in ProjectSettings' scene list, or -1
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(const Scene&, const Scene&) = default;

private:
  int m_id = 0;
};

class SceneManager {
public:
  // Loads the named scene (single mode). Answers "" on success, else the content error,
  // which was also logged.
  static std::string LoadScene(std::string_view name);
  // Builds a scene from a JSON text; `file` names it in errors. For tests and tools.
  static std::string LoadSceneFromText(std::string_view name, std::string_view jsonText,
                                       std::string_view file);

  // Reads and builds Scenes/<name>.scene.json without loading it (the content validator).
  // Answers "" or the content error; nothing is logged and nothing changes.
  static std::string CheckScene(std::string_view name);

  static Scene GetActiveScene();
  static Scene GetSceneByName(std::string_view name);
  // The scene of objects kept across loads (created on first use).
  static Scene persistentScene();
  // Scenes currently loaded, the persistent one included once it exists.
  static std::vector<Scene> loadedScenes();

  // A new empty scene (for code that builds objects by hand); it becomes active.
  static Scene CreateScene(std::string name);

  // Called after every completed load with (previous active scene, new active scene).
  using ActiveSceneChanged = std::function<void(Scene, Scene)>;
  static std::uint64_t SubscribeActiveSceneChanged(ActiveSceneChanged listener);
  static void UnsubscribeActiveSceneChanged(std::uint64_t id);

  // True while a load waits for the end of this frame's update passes.
  static bool HasPendingLoad();
  // The engine's frame loop calls this after LateUpdate; outside the loop there is never
  // anything pending.
  static void ApplyPendingLoad();

  // Destroys every scene and object and forgets listeners; tests and shutdown.
  static void Reset();
};

// Moves a root object (or the root of `go`) into the persistent scene.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
