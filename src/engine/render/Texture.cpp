/*
 * Gives textures their ids, holds the pixels of generated ones and reads the size of PNG files
 * from their header. File-backed textures keep just a path here, so SetPixels refuses them.
 */
#include "engine/render/Texture.h"

#include <array>
#include <atomic>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so textures created on different threads still get different ids; the first is 1.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// The bytes are widened before shifting, since a byte of 128 or more shifted by 24 as an int would
// overflow. Bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

}  // namespace

Texture::Texture(std::filesystem::path file, int width, int height)
    : m_id(NextTextureId()), m_width(width), m_height(height), m_file(std::move(file)) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : m_id(NextTextureId()), m_width(width), m_height(height), m_pixels(std::move(rgba)) {
  // The factors are widened first so that the product is not computed in int.
  if (m_pixels.size() != std::size_t(width) * std::size_t(height) * 4) {
    LogError("Texture: pixel buffer does not match " + std::to_string(width) + "x" + std::to_string(height) +
             "; filled with transparent black");
    m_pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
  }
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  if (!m_file.empty() || rgba.size() != m_pixels.size()) {
    LogError("Texture::SetPixels: only a generated texture of the same size can take new pixels");
    return;
  }
  m_pixels = std::move(rgba);
  ++m_version;
}

std::optional<glm::ivec2> Texture::ReadPngSize(const std::filesystem::path& file) {
  // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR", width (4), height (4).
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // A file shorter than 24 bytes fails here, so the checks below read bytes that came from the
  // file.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  const std::uint32_t w = BigEndian32(&head[16]);
  const std::uint32_t h = BigEndian32(&head[20]);
  // The upper limit of 65536 also ensures that both values fit in an int.
  if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) return std::nullopt;
  return glm::ivec2(int(w), int(h));
}

const std::shared_ptr<Texture>& Texture::White() {
  // Built on the first call and shared by all callers, so new pixels set on it would show
  // everywhere.
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
  return white;
}

}  // namespace engine
