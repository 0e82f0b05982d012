/*
 * Loads a content folder through the engine's own loaders and gathers the faults as findings
 * instead of stopping at the first. Prepare must come first, as it sets the content root, loads
 * the project settings and registers the types that scenes and prefabs are built from. Scenes and
 * prefabs are then built into objects and passed to CheckTree, while clips, atlases and sprite
 * references go through CheckResource, which remembers what has loaded. Content errors are caught
 * per file or reference, so one broken file does not hide faults in the next.
 */
#include "tools/validator/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Serialization.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/UiSystem.h"
#include "frame/ZREngineConfig.h"
#include "fsm/FsmGlobals.h"
#include "fsm/StateMachine.h"
#include "game/RegisterGameTypes.h"
#include "game/config/QNConfig.h"

namespace validator {
namespace fs = std::filesystem;

namespace {

// The message part of a content error, without the "file: path: " it was formatted with.
std::string MessageOf(const engine::ContentError& e) {
  // Formatting an empty message yields just the prefix. It has to go because Finding::ToString
  // puts file and path in front again; text that does not start with it is kept whole.
  const std::string prefix = engine::ContentError::Format(e.file(), e.jsonPath(), "");
  const std::string text = e.what();
  return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Resource paths of the files below Resources/ that end in `extension`, sorted.
std::vector<std::string> ResourcesWith(const std::string& root, const std::string& extension) {
  std::vector<std::string> out;
  const fs::path base = fs::path(root) / "Resources";
  std::error_code ec;
  // A content root without a Resources folder gives an empty list, not a finding.
  if (!fs::is_directory(base, ec)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(base, ec)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), base).generic_string();
    if (rel.size() > extension.size() && rel.ends_with(extension)) out.push_back(rel.substr(0, rel.size() - extension.size()));
  }
  // Directory iteration has no fixed order; sorting keeps the order of checks the same from run to
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// Joins message parts by appending (GCC 12 misreports chains of operator+ on literals).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

// The word for a resource type in messages. A type not listed here still gets a readable message,
// with the general "resource".
const char* KindOf(std::type_index type) {
  if (type == typeid(engine::Sprite)) return "sprite";
  if (type == typeid(engine::Texture)) return "texture";
  if (type == typeid(engine::SpriteAtlas)) return "sprite atlas";
  if (type == typeid(engine::AnimationClip)) return "animation clip";
  if (type == typeid(engine::AudioClip)) return "sound clip";
  if (type == typeid(engine::Template)) return "template";
  if (type == typeid(engine::TextAsset)) return "text";
  return "resource";
}

}  // namespace

std::string Finding::ToString() const { return engine::ContentError::Format(file, path, message); }

// Fills the one shared type registry, and adds loaders for render resources and animation clips. A
// module whose components appear in scenes or prefabs needs its registration here.
void RegisterContentTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Instance();
  engine::RegisterEngineTypes(r);
  engine::RenderSystem::RegisterLoaders();
  engine::RenderSystem::RegisterTypes(r);
  engine::ParticleSystem::RegisterTypes(r);
  engine::Physics2D::RegisterTypes(r);
  engine::AnimationClip::RegisterLoader();
  engine::AnimationSystem::RegisterTypes(r);
  engine::RegisterAudioTypes(r);
  engine::RegisterUiTypes(r);
  fsm::RegisterFsmTypes(r);
  Zarn::RegisterGameTypes(r);  // the game's own types, effects and audio components among them
}

ContentValidator::ContentValidator(std::string contentRoot) : m_root(std::move(contentRoot)) {}

// Keeps findings in the order they were met and drops one equal to an earlier one, since the same
// faulty file can be reached from several places.
void ContentValidator::Add(std::string file, std::string path, std::string message) {
  Finding f{std::move(file), std::move(path), std::move(message)};
  if (std::find(m_findings.begin(), m_findings.end(), f) == m_findings.end()) m_findings.push_back(std::move(f));
}

// Returns false only when the project settings do not load, which ends the run. A faulty globals
// file is noted as a finding and the checks go on; its loader reports by a returned string, where
// empty means success.
bool ContentValidator::Prepare() {
  engine::Resources::SetContentRoot(m_root);
  try {
    engine::ProjectSettings::Load(m_root);
  } catch (const engine::ContentError& e) {
    Add(e.file(), e.jsonPath(), MessageOf(e));
    return false;
  }
  RegisterContentTypes();
  // State machines read global variable references against the globals file.
  if (std::string error = fsm::FsmGlobals::Instance().Load(m_root); !error.empty())
    Add(fsm::FsmGlobals::kResourceFile, "", error);
  return true;
}

const std::vector<Finding>& ContentValidator::Run() {
  m_findings.clear();
  // Forgets the item ids of an earlier run along with its findings.
  m_itemIdsRead = false;
  m_itemIds.reset();
  if (!Prepare()) return m_findings;

  // Scenes: every file below Scenes/, and every scene the build list names.
  std::vector<std::string> scenes;
  std::error_code ec;
  // Looks at the entries directly inside Scenes/ and does not descend into subfolders. If the
  // folder is missing, `ec` takes the error and the loop does not run.
  for (const auto& entry : fs::directory_iterator(fs::path(m_root) / "Scenes", ec)) {
    const std::string name = entry.path().filename().string();
    // 11 is the length of ".scene.json", so Main.scene.json is listed as Main.
    if (name.ends_with(".scene.json")) scenes.push_back(name.substr(0, name.size() - 11));
  }
  // The binary search below relies on this order.
  std::sort(scenes.begin(), scenes.end());
  const auto& build = engine::ProjectSettings::data().scenes;
  for (std::size_t i = 0; i < build.size(); ++i)
    if (!std::binary_search(scenes.begin(), scenes.end(), build[i]))
      Add("ProjectSettings.json", "/scenes/" + std::to_string(i), "no scene '" + build[i] + "'");
  for (const std::string& s : scenes) CheckScene(s);

  for (const std::string& t : ResourcesWith(m_root, ".prefab.json")) CheckTemplate(t);
  for (const std::string& c : ResourcesWith(m_root, ".anim.json")) CheckClip(c);
  for (const std::string& a : ResourcesWith(m_root, ".atlas.json"))
    CheckResource(Join({"Resources/", a, ".atlas.json"}), "", typeid(engine::SpriteAtlas), a);

  // The two configuration records the game reads.
  const auto config = [&](const char* path, auto load) {
    // A record can fail in two ways: a null result is reported as missing, an exception as the
    // fault it names. Either way the next record is still tried.
    try {
      if (!load()) Add(Join({"Resources/", path, ".asset.json"}), "", "missing");
    } catch (const engine::ContentError& e) {
      Add(e.file(), e.jsonPath(), MessageOf(e));
    }
  };
  config("ZREngineConfig", [] { return engine::Resources::LoadConfig<Zarn::ZREngineConfig>("ZREngineConfig") != nullptr; });
  config("QNConfig", [] { return engine::Resources::LoadConfig<Zarn::QNConfig>("QNConfig") != nullptr; });

  CheckTables();
  return m_findings;
}

// The checks on the file's outer shape throw the same error type as the engine, so one handler
// turns them all into findings. The first fault ends this scene; Run goes on with the next.
void ContentValidator::CheckScene(const std::string& name) {
  const std::string file = "Scenes/" + name + ".scene.json";
  try {
    const nlohmann::json doc = engine::ParseJson(ReadFile(fs::path(m_root) / file), file);
    if (!doc.is_object()) throw engine::ContentError(file, "", "expected object");
    for (const auto& [key, value] : doc.items())
      if (key != "objects") throw engine::ContentError(file, "/" + key, "unknown key");
    if (!doc.contains("objects")) throw engine::ContentError(file, "/objects", "missing");
    // The last argument is where the array sits in the file, so that a fault inside it can be
    // given its full path. CheckTree gets the same kind of path, for example /objects/0 for the
    // first root.
    auto roots = engine::BuildObjects(doc["objects"], engine::ReadOptions{file}, "/objects");
    for (std::size_t i = 0; i < roots.size(); ++i) CheckTree(*roots[i], file, "/objects/" + std::to_string(i));
  } catch (const engine::ContentError& e) {
    Add(e.file(), e.jsonPath(), MessageOf(e));
  }
}

void ContentValidator::CheckTemplate(const std::string& path) {
  const std::string file = "Resources/" + path + ".prefab.json";
  try {
    auto tpl = engine::Resources::Load<engine::Template>(path);
    if (!tpl) {
      Add(file, "", "cannot be read");
      return;
    }
    // Loading alone does not show that the objects can be made, so the prefab is built as well.
    // Its root is the file's top level, hence the empty path.
    auto root = tpl->Build();
    CheckTree(*root, file, "");
  } catch (const engine::ContentError& e) {
    Add(e.file(), e.jsonPath(), MessageOf(e));
  }
}

void ContentValidator::CheckClip(const std::string& path) {
  const std::string file = "Resources/" + path + ".anim.json";
  // Must come before the load below: it reports a clip that is absent or faulty, and the code
  // after it uses the clip without a null test.
  if (!CheckResource(file, "", typeid(engine::AnimationClip), path)) return;
  auto clip = engine::Resources::Load<engine::AnimationClip>(path);
  for (std::size_t t = 0; t < clip->tracks().size(); ++t) {
    const engine::AnimTrack& track = clip->tracks()[t];
    for (std::size_t k = 0; k < track.sprites.size(); ++k) {
      const std::string at = "/tracks/" + std::to_string(t) + "/keys/" + std::to_string(k) + "/value";
      const std::string& ref = track.sprites[k];
      // A reference is either a sprite path or ATLAS:SPRITE. For units:run1 the atlas units is
      // checked first and run1 is looked up in it only if that succeeds, so a missing atlas gives
      // one finding, not two.
      const std::size_t colon = ref.find(':');
      if (colon == std::string::npos) {
        CheckResource(file, at, typeid(engine::Sprite), ref);
      } else if (CheckResource(file, at, typeid(engine::SpriteAtlas), ref.substr(0, colon))) {
        auto atlas = engine::Resources::Load<engine::SpriteAtlas>(ref.substr(0, colon));
        if (!atlas->GetSprite(std::string_view(ref).substr(colon + 1)))
          Add(file, at, "atlas '" + ref.substr(0, colon) + "' has no sprite '" + ref.substr(colon + 1) + "'");
      }
    }
  }
}

bool ContentValidator::CheckResource(const std::string& file, const std::string& path, std::type_index type,
                                     const std::string& resource) {
  // The type is part of the key because one path can be asked for as different types, and loading
  // as one says nothing about the other. Only successes are stored, so a bad reference is reported
  // at each place that uses it.
  const auto key = std::make_pair(std::string(type.name()), resource);
  if (m_loadedResources.count(key)) return true;
  try {
    // Tested before loading, so a refused path never reaches the loader.
    if (!engine::Resources::IsSafePath(resource)) {
      Add(file, path, Join({"unsafe ", KindOf(type), " path '", resource, "'"}));
      return false;
    }
    if (!engine::Resources::LoadAny(type, resource)) {
      Add(file, path, Join({"no ", KindOf(type), " '", resource, "'"}));
      return false;
    }
  } catch (const engine::ContentError& e) {
    // The fault lies in the resource's own file: say it once there.
    if (m_reportedFiles.insert(e.file()).second) Add(e.file(), e.jsonPath(), MessageOf(e));
    // The place that refers to the resource gets its own finding besides the fault itself. A
    // broken atlas used by two clips gives its fault once and one such line for each reference.
    Add(file, path, Join({"the ", KindOf(type), " '", resource, "' does not load"}));
    return false;
  }
  m_loadedResources.insert(key);
  return true;
}

}  // namespace validator
