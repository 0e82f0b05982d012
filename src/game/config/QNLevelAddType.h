#pragma once
// How a won level unlocks further levels.
#include <cstdint>

namespace Zarn {

enum class QNLevelAddType : std::int32_t {
  NextLevel = 0,  // a win unlocks the won level's NextID
  FixedNum = 1,   // a win unlocks the first level in table order the player does not have;
                  // a fresh save starts with OpenLevelNum levels
};

}  // namespace Zarn
