#pragma once
// Resources: assets loaded by resource path from the content root's Resources/ folder.
//
//   auto cfg  = Resources::Load<TextAsset>("Configs/LevelCfg");   // Resources/Configs/LevelCfg.json
//   auto ui   = Resources::Load<Template>("GameUI");               // Resources/GameUI.prefab.json
//   auto rec  = Resources::LoadConfig<ZREngineConfig>("ZREngineConfig");  // ZREngineConfig.asset.json
//
// Paths have no extension and use '/'. Each asset type registers a loader with the file
// extensions it tries, in order. A path that is absolute, contains "..", a backslash or an
// empty segment, or resolves outside the root, is refused: the answer is none and a log line.
// A missing file answers none. A malformed file throws ContentError (file and JSON path).
// Loaded assets are cached per (type, path) until UnloadAll().
//
// Content root: SetContentRoot (the runner's --content, tests' QUILLON_CONTENT_DIR), else
// FindContentRoot(<exe>) = <exe dir>/../content.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class ConfigAsset;

class Resources {
public:
  static void SetContentRoot(std::string root);
  static const std::string& contentRoot();
  // <directory of exe>/../content, made absolute; "" when it does not exist.
  static std::string FindContentRoot(const std::string& executablePath);

  // The file a resource path names for the given extensions (the first that exists), or
  // none. Refused paths log and answer none.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                      const std::vector<std::string>& extensions);
  // The same check without touching the disk.
  static bool IsSafePath(std::string_view resourcePath);
  // A file's path relative to the content root, with '/', as errors show it.
  static std::string DisplayPath(const std::filesystem::path& file);

  // Loader: (file, resource path) -> asset; throws ContentError for bad content.
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path&, const std::string&)>;
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
  template <class T> static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
  }

  template <class T> static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  static std::shared_ptr<Asset> LoadAny(std::type_index type, std::string_view path);
  // Whether Load would find a file (validator).
  static bool Exists(std::type_index type, std::string_view path);

  // A config asset (<path>.asset.json) read into a record type with a Describe. Cached per
  // (record type, path).
  template <class T> static std::shared_ptr<T> LoadConfig(std::string_view path);

  static void UnloadAll();
  // Forgets the cache, the loaders other than the built-in ones and the root; tests.
  static void Reset();

  // Internal: the config cache entry for LoadConfig.
  static std::shared_ptr<void> LoadConfigRecord(std::type_index type, std::string_view path,
                                                const std::function<std::shared_ptr<void>(const ConfigAsset&)>& make);
};

}  // namespace engine

#include "engine/resources/ConfigAsset.h"

namespace engine {

template <class T> std::shared_ptr<T> detail::LoadAssetOf(std::string_view path) {
  return Resources::Load<T>(path);
}

template <class T> std::shared_ptr<T> Resources::LoadConfig(std::string_view path) {
  return std::static_pointer_cast<T>(LoadConfigRecord(typeid(T), path, [](const auto& asset) {
    auto record = std::make_shared<T>();
    asset.ReadInto(*record);
    return std::shared_ptr<void>(record);
  }));
}

}  // namespace engine
