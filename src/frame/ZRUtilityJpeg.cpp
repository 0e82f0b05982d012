// ZRUtility::SaveJPG: libjpeg into memory, then a temporary file renamed over the target.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "frame/ZRUtility.h"

namespace Zarn {
namespace {

struct JpegError {
  // mgr must stay the first member: libjpeg gives OnJpegError only cinfo->err, a pointer to mgr,
  // and the cast there turns it back into the whole JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler exits the process; jump back to the encoder instead.
[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->message);
  // Makes the setjmp in EncodeRgb return a second time, now with 1. The message is formatted
  // before the jump because the failure branch destroys cinfo.
  std::longjmp(error->jump, 1);
}

// C-style on purpose: no object with a destructor lives across the setjmp. On success *out
// holds a malloc'ed buffer the caller frees.
bool EncodeRgb(const unsigned char* rgb, int width, int height, unsigned char** out,
               unsigned long* outSize, JpegError& error) {
  jpeg_compress_struct cinfo;
  cinfo.err = jpeg_std_error(&error.mgr);
  // jpeg_std_error fills in the full set of handlers, so this override has to follow it.
  error.mgr.error_exit = OnJpegError;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space and bring a quality of their own, so the colour space is
  // set before this call and the quality after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  // jpeg_write_scanlines advances next_scanline. Rows are packed without padding: at width 5 the
  // stride is 15 and row 2 starts at byte 30.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool ZRUtility::SaveJPG(const std::string& path, const engine::Texture& texture) {
  const int w = texture.width();
  const int h = texture.height();
  const std::vector<std::uint8_t>& rgba = texture.pixels();
  // Four bytes per pixel: a 2x3 texture must hold exactly 24. This also keeps the copy loop below
  // inside both buffers.
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4) {
    engine::LogError("ZRUtility::SaveJPG: the texture has no pixels in memory; nothing written to " +
                     path);
    return false;
  }
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }

  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  JpegError error{};
  if (!EncodeRgb(rgb.data(), w, h, &jpeg, &jpegSize, error)) {
    std::free(jpeg);
    engine::LogError("ZRUtility::SaveJPG: encoding for " + path + " failed: " + error.message);
    return false;
  }

  // Beside the target, so the rename stays in one directory and a failed write leaves an existing
  // file at path as it was.
  const std::string temp = path + ".tmp";
  bool written;
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(jpegSize));
    // Closing flushes what is still buffered, so a failed open, write or flush shows in the stream
    // state read next.
    file.close();
    written = static_cast<bool>(file);
  }
  std::free(jpeg);
  std::error_code ec;
  if (written) std::filesystem::rename(temp, path, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    engine::LogError("ZRUtility::SaveJPG: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace Zarn
