// The utilities that work on scene objects.
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "frame/ZRUtility.h"

namespace Zarn {

// Looks at the roots of the active scene only, not at their children. The first exact name match
// wins when several roots share a name.
engine::GameObject* ZRUtility::GetTopObject(std::string_view name) {
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (root && root->name() == name) return root;
  }
  return nullptr;
}

void ZRUtility::DestroyChildren(engine::Transform* transform) {
  if (!transform) return;
  // Last child first: if a child leaves the list when destroyed, the indices still to visit do not
  // shift.
  for (int i = transform->childCount() - 1; i >= 0; --i) {
    engine::Destroy(transform->GetChild(i)->gameObject());
  }
}

void ZRUtility::ResetLocalTransform(engine::Transform* transform) {
  if (!transform) return;
  transform->setLocalPosition(glm::vec3(0.f));
  transform->setLocalRotation(0.f);
  transform->setLocalScale(glm::vec3(1.f));
}

}  // namespace Zarn
