#pragma once
// The component of the first scene: sends the player to "Welcome", or on the very first run
// straight into the first level, "Level0".
#include "engine/core/Component.h"

namespace Zarn {

class LaunchScene : public engine::Component {
public:
  static constexpr std::string_view kWelcomeScene = "Welcome";
  static constexpr std::string_view kFirstLevelScene = "Level0";

  void Start() override;
};

}  // namespace Zarn
