#pragma once
// A component whose content entry holds more than its declared fields (a state machine keeps
// its states, variables and transitions there) implements ICustomEntry. The scene and
// template loader reads the declared fields first, then hands the whole entry to ReadEntry,
// which refuses the keys it does not know itself. Cloning writes the declared fields and adds
// the keys of WriteEntry's answer that the fields did not write.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;

class ICustomEntry {
public:
  // Maps a {"ref": id[, "component": "Type"]} value found at `jsonPath` to the object or
  // component it names in the same file; throws ContentError for a dangling reference.
  using ResolveRef = std::function<Object*(const nlohmann::json& ref, const std::string& jsonPath)>;
  // Writes a reference the way the engine's writer does (renumbered for a clone).
  using WriteRef = std::function<nlohmann::json(const Object*)>;

  virtual ~ICustomEntry() = default;

  // `file` and `jsonPath` (the entry's JSON pointer) place error messages. Throws ContentError.
  virtual void ReadEntry(const nlohmann::json& entry, const std::string& file, const std::string& jsonPath,
                         const ResolveRef& resolve) = 0;
  // The entry to rebuild this component from (an object), or null when there is nothing.
  virtual nlohmann::json WriteEntry(const WriteRef& writeRef) const = 0;
};

}  // namespace engine
