// Content loading: any text read as a scene, a template, one of the two configuration assets
// or the project settings either loads or fails with a content error, never worse.
// Input: a kind selector byte, then the file's text. Scenes and templates are built as
// detached trees with every engine and game component type known (their fields, references,
// custom entries such as state machines), then destroyed.
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Serialization.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "frame/ZREngineConfig.h"
#include "game/RegisterGameTypes.h"
#include "game/config/QNConfig.h"
#include "launch/InstallGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  engine::Resources::SetContentRoot(QUILLON_SOURCE_CONTENT_DIR);
  engine::ProjectSettings::Load(QUILLON_SOURCE_CONTENT_DIR);
  Zarn::InstallEnginePackages();
  Zarn::RegisterGameTypes(engine::TypeRegistry::Instance());
  return 0;
}

namespace {

void Scene(std::string_view text) {
  const nlohmann::json doc = engine::ParseJson(text, "Fuzz.scene.json");
  if (!doc.is_object() || !doc.contains("objects")) return;
  // Detached trees go with their owners, as a failed load's do.
  engine::BuildObjects(doc["objects"], engine::ReadOptions{"Fuzz.scene.json"}, "/objects");
}

void Template(std::string_view text) {
  engine::Template::FromText(text, "Fuzz.prefab.json")->Build();
}

template <class Record> void Config(std::string_view text) {
  Record record;
  engine::ReadRecord(record, engine::ParseJson(text, "Fuzz.asset.json"), engine::ReadOptions{"Fuzz.asset.json"});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  try {
    switch (data[0] % 5) {
      case 0: Scene(text); break;
      case 1: Template(text); break;
      case 2: Config<Zarn::ZREngineConfig>(text); break;
      case 3: Config<Zarn::QNConfig>(text); break;
      default:
        try {
          engine::ProjectSettings::LoadFromText(text, "ProjectSettings.json");
        } catch (...) {
          engine::ProjectSettings::Load(QUILLON_SOURCE_CONTENT_DIR);
          throw;
        }
        engine::ProjectSettings::Load(QUILLON_SOURCE_CONTENT_DIR);
        break;
    }
  } catch (const engine::ContentError&) {
    // The promised failure: a message naming the file and the path.
  }
  return 0;
}
