#pragma once
// QNAtlasManager: the sprite atlases the game has loaded, by the atlas's own name. Bag cells,
// drag images and the item detail panel find item pictures here by sprite name.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "frame/ZRSingleton.h"

namespace engine {
class SpriteAtlas;
}

namespace Zarn {

class QNAtlasManager : public ZRSingleton<QNAtlasManager> {
public:
  // Loads the atlas resource at `atlasfile` and adds it under its own name. A missing resource
  // logs and adds nothing; a second atlas of a name already loaded is an error (logged, the
  // first one stays).
  void LoadAtlas(const std::string& atlasfile);
  // Loads the atlas resource at `atlasfile` and forgets the atlas of its name.
  void RemoveAtlas(const std::string& atlasfile);

  // The first sprite of that name in the loaded atlases, in the order of their names; null when
  // none has it.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view spriteName) const;
  // The sprite from the named atlas; null when that atlas is not loaded or lacks the sprite.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view spriteName, std::string_view atlasName) const;

  bool HasAtlas(std::string_view atlasName) const { return m_Atlas.find(atlasName) != m_Atlas.end(); }
  // Forgets every atlas (tests and process reset).
  void Reset() { m_Atlas.clear(); }

private:
  friend class ZRSingleton<QNAtlasManager>;
  QNAtlasManager() = default;

  std::map<std::string, std::shared_ptr<engine::SpriteAtlas>, std::less<>> m_Atlas;
};

}  // namespace Zarn
