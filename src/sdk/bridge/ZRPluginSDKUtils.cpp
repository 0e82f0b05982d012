#include "sdk/bridge/ZRPluginSDKUtils.h"

#include <glm/vec3.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace Zarn::ZRPluginSDK {

glm::ivec2 ZRPluginSDKUtils::GetCustomBannerPosition(glm::vec2 worldPos, const engine::Camera* camera) {
  glm::vec2 screen = worldPos;
  if (camera) {
    const glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(worldPos, 0.f));
    screen = {p.x, p.y};
  }
  // Truncation toward zero of each part, as the native side counts whole pixels.
  return {static_cast<int>(screen.x), engine::Screen::height() - static_cast<int>(screen.y)};
}

}  // namespace Zarn::ZRPluginSDK
