// Where the tables' text comes from. This is the one place that touches the resource system;
// everything else reads tables from a ZRTableText.
#include "data/tables/ZRTabItem.h"
#include "engine/core/Log.h"

namespace Zarn {

std::optional<std::string> LoadTableText(std::string_view path) {
  // Resources::Load<TextAsset> is not available yet: until it is wired here, every table
  // resource reads as missing, which the managers report as "text is null".
  engine::LogWarning("table resources are not wired to the resource loader yet: " + std::string(path));
  return std::nullopt;
}

}  // namespace Zarn
