#include "ShelfPacker.h"

#include <algorithm>
#include <cmath>

namespace qntools {
namespace {

int RoundUp4(int v) { return (v + 3) / 4 * 4; }

}  // namespace

bool PackShelves(std::vector<PackInput> inputs, int padding, int maxWidth, PackResult& out,
                 std::string& error) {
  out = {};
  // Tallest first keeps shelves tight; names break ties so the layout is reproducible.
  std::sort(inputs.begin(), inputs.end(), [](const PackInput& a, const PackInput& b) {
    if (a.height != b.height) return a.height > b.height;
    return a.name < b.name;
  });

  long long area = 0;
  int widest = 0;
  for (const auto& in : inputs) {
    area += static_cast<long long>(in.width + padding) * (in.height + padding);
    widest = std::max(widest, in.width);
  }
  int width = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.1))) + padding;
  width = RoundUp4(std::max(width, widest + 2 * padding));
  width = std::min(width, maxWidth);
  if (widest + 2 * padding > width) {
    error = "sprite wider than the atlas allows (" + std::to_string(widest) + " px + padding > " +
            std::to_string(maxWidth) + " px)";
    return false;
  }

  int x = padding, y = padding, shelfHeight = 0;
  for (const auto& in : inputs) {
    if (x + in.width + padding > width) {
      y += shelfHeight + padding;
      x = padding;
      shelfHeight = 0;
    }
    out.rects.push_back({in.name, x, y, in.width, in.height});
    x += in.width + padding;
    shelfHeight = std::max(shelfHeight, in.height);
  }
  out.width = width;
  out.height = RoundUp4(std::max(y + shelfHeight + padding, 1));
  std::sort(out.rects.begin(), out.rects.end(),
            [](const PackedRect& a, const PackedRect& b) { return a.name < b.name; });
  return true;
}

}  // namespace qntools
