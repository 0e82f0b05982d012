#pragma once
// PNG decoding for textures: straight into 32-bit pixels in the byte order of SDL's ARGB8888
// (B, G, R, A in memory on little-endian machines), the format SDL's renderers keep textures
// in. Decoding through SDL_image instead gives a surface in the file's own layout that is
// converted once to RGBA and once more to the texture's format, each time through a fresh
// zeroed buffer: for a full-screen picture that is most of the first frame's start-up cost.
//
// Every colour type and bit depth comes out the same as SDL_image gives it: palettes and
// grey expanded, transparency keys turned into alpha, 16-bit channels cut to 8, interlacing
// undone, no gamma applied. Chunk checksums are checked; the zlib stream's own checksum is
// not (the chunk checksums already cover the same bytes).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct PngPixels {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t[]> pixels;  // width * 4 bytes per row, top row first
};

// Decodes `file`; false with the reason in `error` (the file name not included).
bool DecodePngArgb8888(const std::string& file, PngPixels& out, std::string& error);

}  // namespace engine
