#include "ShelfPacker.h"

#include <algorithm>

namespace qntools {
namespace {

int RoundUp4(int v) { return (v + 3) / 4 * 4; }

}  // namespace

namespace {

// Shelf layout of `sorted` for one texture width; returns the height the shelves use.
int Layout(const std::vector<PackInput>& sorted, int padding, int width,
           std::vector<PackedRect>* rects, int* usedWidth) {
  int x = padding, y = padding, shelfHeight = 0, right = 0;
  for (const auto& in : sorted) {
    if (x + in.width + padding > width) {
      y += shelfHeight + padding;
      x = padding;
      shelfHeight = 0;
    }
    if (rects) rects->push_back({in.name, x, y, in.width, in.height});
    x += in.width + padding;
    right = std::max(right, x);
    shelfHeight = std::max(shelfHeight, in.height);
  }
  if (usedWidth) *usedWidth = right;
  return y + shelfHeight + padding;
}

}  // namespace

bool PackShelves(std::vector<PackInput> inputs, int padding, int maxWidth, PackResult& out,
                 std::string& error) {
  out = {};
  // Tallest first keeps shelves tight; names break ties so the layout is reproducible.
  std::sort(inputs.begin(), inputs.end(), [](const PackInput& a, const PackInput& b) {
    if (a.height != b.height) return a.height > b.height;
    return a.name < b.name;
  });
  int widest = 0;
  for (const auto& in : inputs) widest = std::max(widest, in.width);
  if (widest + 2 * padding > maxWidth) {
    error = "sprite wider than the atlas allows (" + std::to_string(widest) + " px + padding > " +
            std::to_string(maxWidth) + " px)";
    return false;
  }

  // Try every width the texture may have and keep the shortest longer side (textures have a size
  // limit and square ones suit it best), then the smallest area.
  // Atlases hold tens of sprites, so the search costs nothing next to writing the PNG.
  int bestWidth = 0, bestHeight = 0;
  long long bestArea = 0;
  for (int width = RoundUp4(widest + 2 * padding); width <= maxWidth; width += 4) {
    int used = 0;
    int height = RoundUp4(Layout(inputs, padding, width, nullptr, &used));
    int trimmed = RoundUp4(used);
    long long area = static_cast<long long>(trimmed) * height;
    int side = std::max(trimmed, height), bestSide = std::max(bestWidth, bestHeight);
    bool better = bestWidth == 0 || side < bestSide || (side == bestSide && area < bestArea);
    if (better) {
      bestWidth = trimmed;
      bestHeight = height;
      bestArea = area;
    }
    if (height <= RoundUp4(inputs.empty() ? 1 : inputs.front().height + 2 * padding)) break;  // one shelf
  }
  Layout(inputs, padding, bestWidth, &out.rects, nullptr);
  out.width = bestWidth;
  out.height = std::max(bestHeight, 4);
  std::sort(out.rects.begin(), out.rects.end(),
            [](const PackedRect& a, const PackedRect& b) { return a.name < b.name; });
  return true;
}

}  // namespace qntools
