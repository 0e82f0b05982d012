#pragma once
// Templates: Resources/<path>.prefab.json, one root object in the object format of
// Serialization.h, instantiated with engine::Instantiate(const Template&, ...).
// Loading checks the whole tree once (types, fields, references), so a bad template fails at
// Resources::Load with a ContentError rather than at each Instantiate.
//
// The tree built by that check is kept as the template's prototype (detached, never awake),
// and each Build copies it field by field (engine/core/detail/Clone.h) instead of reading the
// JSON again: types, ids and references were resolved once. The prototype is built again when
// the type registry changed since; a tree the copy does not cover (a component with a custom
// entry) is read from the JSON each time.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/Asset.h"

namespace engine {

class GameObject;

class Template : public Asset {
public:
  Template(std::unique_ptr<nlohmann::json> root, std::string file);
  ~Template() override;

  const nlohmann::json& json() const { return *m_root; }
  const std::string& file() const { return m_file; }

  // Builds a detached tree (no Awake yet); throws ContentError.
  std::unique_ptr<GameObject> Build() const;
  // Builds the prototype now (the loader's check); throws ContentError.
  void Prepare() const;

  // A template from JSON text (tests, tools); throws ContentError.
  static std::shared_ptr<Template> FromText(std::string_view text, const std::string& file);

private:
  std::unique_ptr<nlohmann::json> m_root;
  std::string m_file;
  mutable std::unique_ptr<GameObject> m_prototype;
  mutable std::uint64_t m_prototypeGeneration = 0;  // the type registry's, when it was built
};

}  // namespace engine
