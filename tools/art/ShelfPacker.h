#pragma once
// Shelf packing of sprite rectangles into one texture.
//
// Sprites are placed tallest first, left to right on horizontal shelves; a new shelf opens
// below the tallest sprite of the current one when the next sprite does not fit the width.
// Every sprite keeps `padding` transparent pixels to its neighbours and to the texture's
// border, so bilinear filtering never bleeds one sprite into another.

#include <string>
#include <vector>

namespace qntools {

struct PackInput {
  std::string name;
  int width = 0;
  int height = 0;
};

struct PackedRect {
  std::string name;
  int x = 0;  // top-left corner in texture pixels
  int y = 0;
  int width = 0;
  int height = 0;
};

struct PackResult {
  int width = 0;  // texture size
  int height = 0;
  std::vector<PackedRect> rects;  // sorted by name
};

// Packs `inputs` into a texture at most `maxWidth` pixels wide: of all widths, the one whose
// layout has the shortest longer side (then the least area); both sides are multiples of 4.
// Returns false with `error` set when a sprite is wider than `maxWidth` allows.
bool PackShelves(std::vector<PackInput> inputs, int padding, int maxWidth, PackResult& out,
                 std::string& error);

}  // namespace qntools
