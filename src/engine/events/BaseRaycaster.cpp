/*
 * Keeps enabled raycasters in one shared list of raw pointers, each at most once; overrides of
 * OnEnable and OnDisable must call these versions to stay listed correctly.
 */
#include "engine/events/BaseRaycaster.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<BaseRaycaster*>& Registered() {
  static std::vector<BaseRaycaster*> list;
  return list;
}
}  // namespace

void BaseRaycaster::OnEnable() {
  auto& list = Registered();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BaseRaycaster::OnDisable() { std::erase(Registered(), this); }

const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return Registered(); }

}  // namespace engine
