/*
 * Finds resource files under the content root, loads them through a loader chosen by asset type
 * and caches the results. LoadAny is the main path: cache lookup, then Resolve to turn a resource
 * path into a file, then the loader, then the cache again. LoadConfigRecord puts a second cache of
 * typed records on top of the loaded config assets. All of this shares one ResourceState, which
 * has no locking. The built-in loaders are installed on demand, so entry points that need the
 * loader table call InstallBuiltins first.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Serialization.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/Clone.h"
#include "engine/resources/ConfigAsset.h"
#include "engine/resources/Template.h"

namespace fs = std::filesystem;

namespace engine {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kResourcesReset = RegisterReset("engine::Resources", ResetStage::Engine, &Resources::Reset, 8);

namespace {

struct LoaderEntry {
  // Tried in this order; the first one that names an existing file wins.
  std::vector<std::string> extensions;
  Resources::Loader load;
};

struct ResourceState {
  std::string root;
  bool rootSet = false;
  std::map<std::type_index, LoaderEntry> loaders;
  // The type is part of the key because one path may name assets of several types.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
  // The record type is erased here, but a shared_ptr<void> still runs the deleter it was created
  // with.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> configs;
  bool builtins = false;
};

ResourceState& TheResources() {
  // Created on first use, so code that runs during static initialisation can reach it whatever the
  // order of the source files.
  static ResourceState s;
  return s;
}

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are on disk.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void InstallBuiltins() {
  ResourceState& s = TheResources();
  if (s.builtins) return;
  s.builtins = true;
  // With both a .json and a .txt file under one path, the .json one is loaded.
  s.loaders[typeid(TextAsset)] = {{".json", ".txt"}, [](const fs::path& file, const std::string&) {
                                    return std::make_shared<TextAsset>(ReadFile(file));
                                  }};
  s.loaders[typeid(ConfigAsset)] = {{".asset.json"}, [](const fs::path& file, const std::string&) {
                                      const std::string display = Resources::DisplayPath(file);
                                      auto doc = std::make_unique<nlohmann::json>(ParseJson(ReadFile(file), display));
                                      if (!doc->is_object()) throw ContentError(display, "", "expected object");
                                      std::string type;
                                      // The wrapper form needs exactly these two keys. A record
                                      // with a type key among other fields is taken as a plain
                                      // record, and its type stays an ordinary field.
                                      if (doc->contains("type") && doc->contains("fields") && doc->size() == 2) {
                                        if (!(*doc)["type"].is_string()) throw ContentError(display, "/type", "expected string");
                                        type = (*doc)["type"].get<std::string>();
                                      }
                                      return std::make_shared<ConfigAsset>(std::move(doc), display, type);
                                    }};
  s.loaders[typeid(Template)] = {{".prefab.json"}, [](const fs::path& file, const std::string&) {
                                   const std::string display = Resources::DisplayPath(file);
                                   auto t = Template::FromText(ReadFile(file), display);
                                   t->Prepare();  // checks the whole tree once and keeps it
                                   return std::static_pointer_cast<Asset>(t);
                                 }};
}

}  // namespace

// The caches are emptied because their keys hold resource paths without the root, so entries from
// the old root would answer for the new one.
void Resources::SetContentRoot(std::string root) {
  TheResources().root = std::move(root);
  TheResources().rootSet = true;
  UnloadAll();
}

const std::string& Resources::contentRoot() { return TheResources().root; }

std::string Resources::FindContentRoot(const std::string& executablePath) {
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::absolute(executablePath, ec), ec);
  // Goes up two levels: /game/bin/app leads to /game/content. An empty result means that there is
  // no such directory.
  fs::path candidate = exe.parent_path().parent_path() / "content";
  if (fs::is_directory(candidate, ec)) return candidate.string();
  return {};
}

// Accepts relative paths with forward slashes, such as UI/btn_next. Empty parts are refused along
// with dot parts, so a//b and a/../b both fail.
bool Resources::IsSafePath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.back() == '/') return false;
  // On Windows a backslash separates directories and a colon follows a drive letter, so either
  // could change where the joined path leads.
  if (p.find('\\') != std::string_view::npos || p.find(':') != std::string_view::npos) return false;
  if (p.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= p.size()) {
    const std::size_t slash = p.find('/', start);
    const std::string_view part = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath, const std::vector<std::string>& extensions) {
  if (!IsSafePath(resourcePath)) {
    LogError("Resources: refused path '" + std::string(resourcePath) + "'");
    return std::nullopt;
  }
  // Having no root counts as not found and is not logged.
  if (TheResources().root.empty()) return std::nullopt;
  std::error_code ec;
  // The base is made canonical as well, so a root that is itself reached through a link still
  // matches the real path below.
  const fs::path base = fs::weakly_canonical(fs::path(TheResources().root) / "Resources", ec);
  for (const std::string& ext : extensions) {
    fs::path file = base / (std::string(resourcePath) + ext);
    if (!fs::is_regular_file(file, ec)) continue;
    // A symbolic link may still lead out of the content root.
    const fs::path real = fs::weakly_canonical(file, ec);
    // Compares whole path components, so /content/Resources2 does not pass as lying inside
    // /content/Resources, as it would in a plain text prefix test.
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (b != base.end()) {
      LogError("Resources: refused path '" + std::string(resourcePath) + "' (outside the content root)");
      // Ends the search instead of trying the next extension.
      return std::nullopt;
    }
    return file;
  }
  return std::nullopt;
}

std::string Resources::DisplayPath(const fs::path& file) {
  std::error_code ec;
  const fs::path rel = fs::relative(file, fs::path(TheResources().root), ec);
  // A file outside the root keeps its full path, which reads better in an error than a chain of
  // parent steps.
  if (ec || rel.empty() || *rel.begin() == "..") return file.generic_string();
  return rel.generic_string();
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  // Must come before the assignment: installed later, the built-ins would overwrite a custom
  // loader for the same type.
  InstallBuiltins();
  TheResources().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

// Failures are not cached, so a later call looks for the file again. An exception from a loader
// passes through to the caller and leaves the cache unchanged.
std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, std::string_view path) {
  InstallBuiltins();
  ResourceState& s = TheResources();
  const auto key = std::make_pair(type, std::string(path));
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    LogError("Resources: no loader for the asset type of '" + std::string(path) + "'");
    return nullptr;
  }
  std::optional<fs::path> file = Resolve(path, loader->second.extensions);
  if (!file) return nullptr;
  std::shared_ptr<Asset> asset = loader->second.load(*file, std::string(path));
  if (!asset) return nullptr;
  asset->setPath(std::string(path));
  s.cache[key] = asset;
  return asset;
}

bool Resources::Exists(std::type_index type, std::string_view path) {
  InstallBuiltins();
  auto loader = TheResources().loaders.find(type);
  // The path is tested here first so that asking about a malformed one returns false without the
  // log entry Resolve would write.
  if (loader == TheResources().loaders.end() || !IsSafePath(path)) return false;
  return Resolve(path, loader->second.extensions).has_value();
}

// Callers asking for the same type and path share one record object, so a change made through one
// pointer is seen by the others. If make throws, nothing is stored and the next call tries again.
std::shared_ptr<void> Resources::LoadConfigRecord(std::type_index type, std::string_view path,
                                                  const std::function<std::shared_ptr<void>(const ConfigAsset&)>& make) {
  ResourceState& s = TheResources();
  const auto key = std::make_pair(type, std::string(path));
  if (auto it = s.configs.find(key); it != s.configs.end()) return it->second;
  // The parsed asset is cached separately, so reading one file into two record types parses it
  // once.
  std::shared_ptr<ConfigAsset> asset = Load<ConfigAsset>(path);
  if (!asset) return nullptr;
  std::shared_ptr<void> record = make(*asset);
  s.configs[key] = record;
  return record;
}

// Drops just the references held here; assets still held elsewhere stay alive, and a new load then
// gives a second object. Loaders and root are kept.
void Resources::UnloadAll() {
  TheResources().cache.clear();
  TheResources().configs.clear();
}

void Resources::Reset() {
  ResourceState& s = TheResources();
  s.cache.clear();
  s.configs.clear();
  s.loaders.clear();
  // Must be cleared together with the loaders, or InstallBuiltins would return early and leave the
  // table empty.
  s.builtins = false;
  s.root.clear();
  s.rootSet = false;
}

// --- ConfigAsset and Template ------------------------------------------------------------

ConfigAsset::ConfigAsset(std::unique_ptr<nlohmann::json> record, std::string file, std::string typeName)
    : m_record(std::move(record)), m_file(std::move(file)), m_typeName(std::move(typeName)) {
  if (!m_typeName.empty()) {
    // The fields are copied out before m_record is replaced, because they live inside the document
    // that the assignment destroys.
    auto fields = std::make_unique<nlohmann::json>((*m_record)["fields"]);
    m_record = std::move(fields);
    // Keeps error paths true to the file, where a wrapped value sits at /fields/name and not at
    // /name.
    m_pathPrefix = "/fields";
  }
}

// Defined here because the header just forward-declares the JSON type, and destroying the
// unique_ptr needs the full one.
ConfigAsset::~ConfigAsset() = default;

Template::Template(std::unique_ptr<nlohmann::json> root, std::string file)
    : m_root(std::move(root)), m_file(std::move(file)) {}

Template::~Template() = default;

// Keeps one built tree as the prototype for Build. A changed registry generation makes it stale,
// since it was built from the types registered at that time.
void Template::Prepare() const {
  const std::uint64_t generation = TypeRegistry::Instance().generation();
  if (m_prototype && m_prototypeGeneration == generation) return;
  m_prototype.reset();
  m_prototype = BuildObject(*m_root, ReadOptions{m_file}, "");
  // Recorded after the build succeeds; if BuildObject throws, the prototype stays null and the
  // next call builds again.
  m_prototypeGeneration = generation;
}

std::unique_ptr<GameObject> Template::Build() const {
  Prepare();
  // A null copy means the tree could not be cloned, and the object is then built from the JSON,
  // which gives the caller its own tree as well.
  if (std::unique_ptr<GameObject> copy = detail::CloneTree(*m_prototype)) return copy;
  return BuildObject(*m_root, ReadOptions{m_file}, "");
}

// Parses the text but builds no objects, so errors in the tree itself show up in Prepare or Build.
std::shared_ptr<Template> Template::FromText(std::string_view text, const std::string& file) {
  return std::make_shared<Template>(std::make_unique<nlohmann::json>(ParseJson(text, file)), file);
}

}  // namespace engine
