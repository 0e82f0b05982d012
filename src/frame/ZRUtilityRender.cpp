// ZRUtility::RenederSorting, the engine's layer, order and z rule for 2D renderers.
#include "engine/render/Renderer.h"
#include "frame/ZRUtility.h"

namespace Zarn {

int ZRUtility::RenederSorting(const engine::Renderer& a, const engine::Renderer& b) {
  return engine::CompareByLayerOrderZ(a, b);
}

}  // namespace Zarn
