#pragma once
// Placing native ads over the game: native placements are positioned in screen pixels counted
// from the top-left corner, while the engine's screen points count from the bottom-left.
#include <glm/vec2.hpp>

namespace engine {
class Camera;
}

namespace Zarn::ZRPluginSDK {

class ZRPluginSDKUtils {
public:
  ZRPluginSDKUtils() = delete;

  // With a camera `worldPos` is a world point mapped to the screen through it; without one it
  // is taken as a screen point already. Answers (x, screen height - y), truncated toward zero.
  static glm::ivec2 GetCustomBannerPosition(glm::vec2 worldPos, const engine::Camera* camera);
};

}  // namespace Zarn::ZRPluginSDK
