#pragma once
// Config assets: Resources/<path>.asset.json, a JSON record read into a registered record
// type through its Describe (strict types, errors name the file and JSON path).
//
//   struct ZREngineConfig { glm::vec2 m_ReferenceResolution{640, 1136}; ...
//                           void Describe(engine::FieldVisitor& v); };
//   auto cfg = engine::Resources::LoadConfig<ZREngineConfig>("ZREngineConfig");  // null if absent
//
// The file is either the record itself ({"m_CameraFar": 1000}) or a typed wrapper
// ({"type": "ZREngineConfig", "fields": {...}}) for tools that want to check the kind.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Serialization.h"
#include "engine/resources/Asset.h"

namespace engine {

class ConfigAsset : public Asset {
public:
  ConfigAsset(std::unique_ptr<nlohmann::json> record, std::string file, std::string typeName);
  ~ConfigAsset() override;

  const nlohmann::json& json() const { return *m_record; }
  const std::string& file() const { return m_file; }          // as errors show it
  const std::string& typeName() const { return m_typeName; }  // "" when not wrapped

  // Throws ContentError on a value that does not fit.
  template <class T> void ReadInto(T& record) const {
    ReadRecord(record, *m_record, ReadOptions{m_file}, m_pathPrefix);
  }

private:
  std::unique_ptr<nlohmann::json> m_record;
  std::string m_file;
  std::string m_typeName;
  std::string m_pathPrefix;  // "/fields" for the wrapped form
};

}  // namespace engine
