/*
 * Builds an atlas from a JSON manifest and looks its sprites up by name. FromManifest checks the
 * version first, then reads the textures, then the sprites, because a sprite refers to its texture
 * by index into the list built just before. A failed check throws ContentError and the partly
 * filled atlas is dropped, so the caller gets a complete atlas or an exception.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/Serialization.h"

namespace engine {
namespace {

using nlohmann::json;

// A missing key is reported at the parent's path, a wrong type at the key's own. The type argument
// is looser than it looks: number_float accepts integers too, and number_unsigned accepts negative
// integers, so callers must check the sign themselves.
const json& Member(const json& obj, const char* key, json::value_t type, const std::string& file,
                   const std::string& path) {
  const auto it = obj.find(key);
  if (it == obj.end()) throw ContentError(file, path, std::string("missing \"") + key + "\"");
  const bool numberWanted = type == json::value_t::number_float;
  const bool ok = numberWanted ? it->is_number() : type == json::value_t::number_unsigned ? it->is_number_integer()
                                                                                          : it->type() == type;
  if (!ok) throw ContentError(file, path + "/" + key, "wrong type");
  return *it;
}

float Number(const json& obj, const char* key, const std::string& file, const std::string& path) {
  return Member(obj, key, json::value_t::number_float, file, path).get<float>();
}

int Integer(const json& obj, const char* key, const std::string& file, const std::string& path) {
  return Member(obj, key, json::value_t::number_unsigned, file, path).get<int>();
}

}  // namespace

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  // The map's std::less<> lets find() compare a string_view directly, without building a
  // std::string.
  const auto it = m_sprites.find(name);
  return it == m_sprites.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
  std::vector<std::shared_ptr<Sprite>> out;
  out.reserve(m_sprites.size());
  for (const auto& kv : m_sprites) out.push_back(kv.second);
  return out;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromManifest(std::string_view text, const std::filesystem::path& file,
                                                       const std::string& display) {
  const json doc = ParseJson(text, display);
  if (!doc.is_object()) throw ContentError(display, "", "expected an object");
  if (Integer(doc, "version", display, "") != 1) throw ContentError(display, "/version", "only version 1 is known");

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->m_name = Member(doc, "name", json::value_t::string, display, "").get<std::string>();
  float ppu = Sprite::kDefaultPixelsPerUnit;
  if (doc.contains("pixelsPerUnit")) ppu = Number(doc, "pixelsPerUnit", display, "");
  if (!(ppu > 0.f)) throw ContentError(display, "/pixelsPerUnit", "must be above 0");

  const json& textures = Member(doc, "textures", json::value_t::array, display, "");
  for (std::size_t i = 0; i < textures.size(); ++i) {
    const std::string at = "/textures/" + std::to_string(i);
    if (!textures[i].is_string()) throw ContentError(display, at, "expected a file name");
    const std::string name = textures[i].get<std::string>();
    // The search for two dots matches anywhere in the name, so a..b.png is refused as well.
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos)
      throw ContentError(display, at, "texture must be a plain file name beside the manifest");
    const std::filesystem::path png = file.parent_path() / name;
    // Reads just the header, which gives the size that the rect checks below compare against.
    const auto size = Texture::ReadPngSize(png);
    if (!size) throw ContentError(display, at, "\"" + name + "\" is missing or not a PNG");
    atlas->m_textures.push_back(std::make_shared<Texture>(png, size->x, size->y));
  }

  const json& sprites = Member(doc, "sprites", json::value_t::object, display, "");
  for (const auto& [name, s] : sprites.items()) {
    const std::string at = "/sprites/" + name;
    if (!s.is_object()) throw ContentError(display, at, "expected an object");
    const int tex = Integer(s, "texture", display, at);
    // Integer lets negative values through, so both ends are checked before the cast to size_t.
    if (tex < 0 || tex >= int(atlas->m_textures.size()))
      throw ContentError(display, at + "/texture", "no texture " + std::to_string(tex));
    const Rect rect{float(Integer(s, "x", display, at)), float(Integer(s, "y", display, at)),
                    float(Integer(s, "w", display, at)), float(Integer(s, "h", display, at))};
    const auto& t = *atlas->m_textures[std::size_t(tex)];
    // An edge may touch the texture's border: x 32 with w 32 on a texture 64 pixels wide gives
    // xMax 64 and passes, while w 33 throws.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > float(t.width()) ||
        rect.yMax() > float(t.height()))
      throw ContentError(display, at, "rect lies outside its texture");
    glm::vec2 pivot{0.5f, 0.5f};
    if (s.contains("pivot")) {
      const json& p = s["pivot"];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw ContentError(display, at + "/pivot", "expected [x, y]");
      pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    // Sprites of one texture share its pointer, and all of them get the manifest's single ppu.
    atlas->m_sprites.emplace(name, std::make_shared<Sprite>(name, atlas->m_textures[std::size_t(tex)], rect, pivot, ppu));
  }
  return atlas;
}

}  // namespace engine
