// The texture PNG decoder gives, for every colour type and bit depth, the very pixels SDL_image
// gives once converted to the texture format, and refuses damaged files with a reason.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "backend/sdl/SdlPng.h"

namespace engine {
namespace {

std::string PngData(const std::string& name) { return std::string(QUILLON_TEST_DATA) + "/render/png/" + name; }

TEST(SdlPngTest, DecodesEveryKindOfPngAsSdlImageDoes) {
  for (const std::string& file :
       {PngData("rgba.png"), PngData("rgb.png"), PngData("grey.png"), PngData("greyalpha.png"), PngData("palette.png"),
        PngData("rgba16.png"), PngData("interlaced.png"),
        std::string(QUILLON_CONTENT_DIR) + "/Resources/Welcome/welcome_bg.png"}) {
    SCOPED_TRACE(file);
    PngPixels png;
    std::string error;
    // A fatal check: it leaves the whole test at the first file that fails, so the files after it
    // in the list are not tried.
    ASSERT_TRUE(DecodePngArgb8888(file, png, error)) << error;
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    // IMG_Load may return a palette, grey or 24-bit surface, so the bytes can be compared only
    // after this conversion.
    SDL_Surface* want = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(want);
    // Both sizes must match before the loop, since they bound what memcmp reads from the two
    // buffers.
    ASSERT_EQ(png.width, want->w);
    ASSERT_EQ(png.height, want->h);
    int differing = 0;
    // Rows are compared one by one because SDL may pad them to its pitch, while the decoder's rows
    // are packed at width * 4 bytes. Each unequal row adds 1, however many of its pixels differ.
    for (int y = 0; y < want->h; ++y)
      differing += std::memcmp(png.pixels.get() + std::size_t(y) * png.width * 4,
                               static_cast<const Uint8*>(want->pixels) + std::size_t(y) * want->pitch,
                               std::size_t(png.width) * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ";
    SDL_FreeSurface(want);
  }
}

TEST(SdlPngTest, DamagedOrMissingFileIsRefusedWithAReason) {
  for (const std::string& file : {PngData("truncated.png.bin"), std::string(QUILLON_TEST_DATA) + "/render/content/Resources/not_a_png.png",
                                  PngData("missing.png")}) {
    SCOPED_TRACE(file);
    // Declared inside the loop, so no pixels or error text carry over from the previous file.
    PngPixels png;
    std::string error;
    EXPECT_FALSE(DecodePngArgb8888(file, png, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(png.pixels);
  }
}

}  // namespace
}  // namespace engine
