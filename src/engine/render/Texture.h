#pragma once
// Texture: a picture the backend can draw, known to the engine by id and size only.
//
// A texture comes from a PNG resource ("UI/btn_next" -> Resources/UI/btn_next.png) or from
// pixels the engine makes itself (effect masks). The engine never decodes a file: the size is
// read from the PNG header at load time, so bounds and layout work without a backend. The
// backend loads the pixels on first draw and keeps them by id; ids are never reused, so a
// texture that dies cannot be confused with a later one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/resources/Asset.h"

namespace engine {

class Texture : public Asset {
public:
  // A texture backed by a PNG file of the given size.
  Texture(std::filesystem::path file, int width, int height);
  // A texture backed by RGBA pixels (row-major, top row first, 4 bytes per pixel).
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  std::uint64_t id() const { return m_id; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  glm::vec2 size() const { return {float(m_width), float(m_height)}; }

  // The file for file-backed textures, empty otherwise.
  const std::filesystem::path& file() const { return m_file; }
  // The pixels of a generated texture (empty for file-backed ones).
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
  // Replaces the pixels of a generated texture of the same size; bumps version().
  void SetPixels(std::vector<std::uint8_t> rgba);
  // Changes whenever the pixels change, so a backend knows to upload them again.
  std::uint32_t version() const { return m_version; }

  // Reads a PNG file's header: width and height, or none when the file is not a PNG.
  static std::optional<glm::ivec2> ReadPngSize(const std::filesystem::path& file);

  // A 1x1 opaque white texture, for solid fills.
  static const std::shared_ptr<Texture>& White();

private:
  std::uint64_t m_id;
  int m_width;
  int m_height;
  std::filesystem::path m_file;
  std::vector<std::uint8_t> m_pixels;
  std::uint32_t m_version = 0;
};

}  // namespace engine
