#pragma once
// The game's UI material: the shader "ZarnUI/Default", whose one keyword switch draws the
// image in greyscale. The switch is the material's greyscale flag, which the renderer honours.
#include <memory>
#include <string_view>

#include "engine/render/Material.h"

namespace Zarn {

inline constexpr std::string_view kZarnUIShader = "ZarnUI/Default";

inline std::shared_ptr<engine::Material> MakeZarnUIMaterial() {
  return std::make_shared<engine::Material>(std::string(kZarnUIShader));
}

// Sets (true) or clears the greyscale switch; a null material is left alone.
inline void SetGrayKeyword(engine::Material* material, bool on) {
  if (material) material->setGreyscale(on);
}

}  // namespace Zarn
