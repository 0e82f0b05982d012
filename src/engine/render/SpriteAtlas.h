#pragma once
// SpriteAtlas: named sprites packed into one or more textures.
//
// Resource "SpriteAtlas/ItemAtlas" is the manifest Resources/SpriteAtlas/ItemAtlas.atlas.json
// written by the atlas packer (format at the top of tools/art/AtlasPack.cpp): a version, a name,
// pixelsPerUnit, the texture files beside the manifest and the sprites by name with their
// texture index, rect (top-left origin) and pivot. A bad manifest is a ContentError naming the
// file and the JSON path; a texture that is missing or not a PNG is one too.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace engine {

class SpriteAtlas : public Asset {
public:
  const std::string& name() const { return m_name; }
  int spriteCount() const { return int(m_sprites.size()); }
  // The sprite of that name, or null (no log: callers decide whether absence is an error).
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  std::vector<std::shared_ptr<Sprite>> GetSprites() const;
  const std::vector<std::shared_ptr<Texture>>& textures() const { return m_textures; }

  // Parses a manifest; `file` is the manifest's path (textures are found beside it) and
  // `display` its name in errors.
  static std::shared_ptr<SpriteAtlas> FromManifest(std::string_view text, const std::filesystem::path& file,
                                                   const std::string& display);

private:
  std::string m_name;
  std::vector<std::shared_ptr<Texture>> m_textures;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
};

}  // namespace engine
