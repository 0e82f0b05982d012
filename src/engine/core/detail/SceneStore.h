#pragma once
// Engine-internal: where scenes keep their root objects.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct SceneData {
  int id = 0;
  std::string name;
  int buildIndex = -1;
  bool loaded = true;
  std::vector<std::unique_ptr<GameObject>> roots;
};

struct SceneStore {
  static SceneData* Get(int id);
  static int ActiveId();      // creates the initial "Untitled" scene on first use
  static int PersistentId();  // creates "DontDestroyOnLoad" on first use
  // Appends a root; does not change activity (callers do).
  static GameObject* AttachRoot(int sceneId, std::unique_ptr<GameObject> go, int index = -1);
  static std::unique_ptr<GameObject> DetachRoot(GameObject& go);
  static std::vector<SceneData*> Loaded();
};

}  // namespace engine
