/*
 * Keeps loaded sprite atlases and finds sprites in them by name. Loading and removing both go
 * through LoadAtlasResource, which turns a missing or malformed atlas into null, so the callers
 * simply stop. Atlases are keyed by their own name, not by the path they were loaded from.
 */
#include "game/inventory/QNAtlasManager.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"

namespace Zarn {

namespace {

// The atlas at the path, or null: a missing one is logged, a malformed one is the run's
// content error.
std::shared_ptr<engine::SpriteAtlas> LoadAtlasResource(const std::string& atlasfile) {
  std::shared_ptr<engine::SpriteAtlas> atlas;
  try {
    atlas = engine::Resources::Load<engine::SpriteAtlas>(atlasfile);
  } catch (const engine::ContentError& e) {
    engine::Engine::ReportContentError(e.what());
    return nullptr;
  }
  if (!atlas) engine::LogWarning("QNAtlasManager: no sprite atlas at '" + atlasfile + "'");
  return atlas;
}

}  // namespace

void QNAtlasManager::LoadAtlas(const std::string& atlasfile) {
  std::shared_ptr<engine::SpriteAtlas> atlas = LoadAtlasResource(atlasfile);
  if (!atlas) return;
  // emplace leaves an existing entry alone, so on a name clash the atlas loaded first stays.
  if (!m_Atlas.emplace(atlas->name(), atlas).second)
    engine::LogError("QNAtlasManager: an atlas named '" + atlas->name() + "' is loaded already ('" + atlasfile +
                     "' not added)");
}

// The resource is loaded just to learn the name it is keyed by; if that fails, nothing is removed.
void QNAtlasManager::RemoveAtlas(const std::string& atlasfile) {
  std::shared_ptr<engine::SpriteAtlas> atlas = LoadAtlasResource(atlasfile);
  if (!atlas) return;
  if (auto it = m_Atlas.find(atlas->name()); it != m_Atlas.end()) m_Atlas.erase(it);
}

std::shared_ptr<engine::Sprite> QNAtlasManager::GetSprite(std::string_view spriteName) const {
  // When several atlases hold the same sprite name, the first one in the map's order wins.
  for (const auto& [name, atlas] : m_Atlas)
    if (std::shared_ptr<engine::Sprite> sprite = atlas->GetSprite(spriteName)) return sprite;
  return nullptr;
}

std::shared_ptr<engine::Sprite> QNAtlasManager::GetSprite(std::string_view spriteName,
                                                          std::string_view atlasName) const {
  // An unknown atlas name gives null; the other atlases are not searched.
  auto it = m_Atlas.find(atlasName);
  return it == m_Atlas.end() ? nullptr : it->second->GetSprite(spriteName);
}

}  // namespace Zarn
