// Where the tables' text comes from: the one place that touches the resource system;
// everything else reads tables from a ZRTableText.
#include "data/tables/ZRTabItem.h"
#include "engine/resources/Resources.h"

namespace Zarn {

std::shared_ptr<engine::TextAsset> LoadTableText(std::string_view path) {
  return engine::Resources::Load<engine::TextAsset>(path);
}

}  // namespace Zarn
