#include "backend/sdl/SdlPng.h"

#include <SDL_endian.h>
#include <png.h>

#include <cstdio>

namespace engine {

namespace {

// Pictures larger than this on a side are refused rather than allocated (a damaged header).
constexpr png_uint_32 kMaxSide = 16384;

void OnError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "unreadable PNG";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

bool DecodePngArgb8888(const std::string& file, PngPixels& out, std::string& error) {
  std::FILE* fp = std::fopen(file.c_str(), "rb");
  if (!fp) {
    error = "cannot be opened";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Written after setjmp and read after a longjmp back to it, so volatile.
  std::uint8_t* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    if (!info) error = "out of memory";
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(fp);
    delete[] pixels;
    delete[] rows;
    return false;
  }
  png_init_io(png, fp);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) png_error(png, "picture size out of range");
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, a transparency key to alpha
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // only where there is no alpha
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  png_set_bgr(png);
#else
  png_set_swap_alpha(png);
#endif
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t pitch = std::size_t(width) * 4;
  if (png_get_rowbytes(png, info) != pitch) png_error(png, "unexpected pixel layout");
  // Not zeroed: the decoder writes every byte.
  pixels = new std::uint8_t[pitch * height];
  rows = new png_bytep[height];
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + pitch * y;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(fp);
  delete[] rows;
  out.width = int(width);
  out.height = int(height);
  out.pixels.reset(pixels);
  return true;
}

}  // namespace engine
